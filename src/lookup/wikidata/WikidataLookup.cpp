/*
 * Runs the Wikidata lookup as a FilmSource. search turns the typed title into up to OfferedHits
 * item ids and fetches those items in one request. It keeps in films_ only those that parse as
 * films under the id asked for, then fills labels_ with the labels of every item those films
 * reference. Candidates carry their index into films_, so confirmation and detailsAfterYes must
 * follow search and read films_ and labels_ as it left them. detailsAfterYes maps the taken film
 * through those labels, fetches the plot and records the film's ids in takenIds_ for
 * posterAddress.
 */
#include "lookup/wikidata/WikidataLookup.h"

#include "filmstore/RecordRules.h"
#include "log/LogBook.h"
#include "lookup/RatingConversion.h"
#include "util/ProgramError.h"

#include <QJsonArray>

namespace {

// Passed to FilmDetails::cleared as the genre index of the emptied fields; detailsAfterYes
// replaces it with the index genreIndexOf picks.
constexpr int NoGenre = -1;
const QString BoxTitle = QStringLiteral("Wikidata");

} // namespace

// others_ is kept as a reference, so the SourceCapabilities passed in must outlive this lookup.
WikidataLookup::WikidataLookup(const AppContext& context, LookupView& view, const SourceCapabilities& others)
    : FilmSource(context, view), access_(this->context().services.config), fetch_(this->context(), view),
      others_(others)
{
}

QString WikidataLookup::inLanguage(const QString& german, const QString& english) const
{
    return context().german() ? german : english;
}

FilmSource::SearchResult WikidataLookup::search(const QString& typedTitle)
{
    log().AppendLogLine(inLanguage(QStringLiteral("Hole Infos zu %1 von Wikidata"),
                                   QStringLiteral("Getting Informations for %1 from Wikidata"))
                            .arg(typedTitle),
                        LogColour::Green);
    // The fields are emptied before any request, so a search that finds nothing leaves no values
    // of an earlier film behind.
    showDetails(FilmDetails::cleared(NoGenre));

    const QStringList ids = filmIds(typedTitle);
    // Cleared even when no id was found, so the count below and a later confirmation never see
    // films of a previous search.
    films_.clear();
    if (!ids.isEmpty()) {
        const QJsonObject answer = fetch_.fetch(access_.entities(ids), QStringLiteral("the film items"));
        const QJsonValue entities = answer.value(QLatin1String("entities"));
        if (!entities.isObject())
            fetch_.unexpectedAnswer(QStringLiteral("the film items have no \"entities\""));
        for (const QString& id : ids) {
            // Each entity is looked up by the searched id rather than by walking the answer, so
            // films_ keeps the search's ranking; an id absent from the answer gives an empty
            // object and is skipped.
            const QJsonObject entity = entities.toObject().value(id).toObject();
            // An item that does not exist (any more) answers with "missing".
            if (entity.isEmpty() || entity.contains(QLatin1String("missing")))
                continue;
            const WikidataFilm film = WikidataFilm::fromEntity(entity);
            // An entity whose own id differs from the key it was asked for is dropped, as is any
            // item fromEntity did not mark as a film.
            if (film.isFilm && film.id == id)
                films_ << film;
        }
    }

    const QString counted = inLanguage(QStringLiteral("Anzahl der Suchtreffer für Eingabe : %1"),
                                       QStringLiteral("No. of Results = %1"))
                                .arg(films_.size());
    // The count is shown and logged even when it is zero, before the abort message below.
    services().dialogs.messageBox(BoxTitle, counted, Dialogs::Icon::None);
    log().AppendLogLine(counted, LogColour::Yellow);
    if (films_.isEmpty()) {
        const QString none = inLanguage(QStringLiteral("Keine Filme gefunden. Breche ab..."),
                                        QStringLiteral("Operation aborted. No movies were found."));
        services().dialogs.information(none);
        log().AppendLogLine(none, LogColour::Red);
        return {};
    }

    // Collects the referenced ids of all films without duplicates, in first-seen order, so one
    // pass of label requests serves every candidate; two films by the same director add that
    // director's id once.
    QStringList referenced;
    for (const WikidataFilm& film : films_)
        for (const QString& id : film.referencedIds())
            if (!referenced.contains(id))
                referenced << id;
    readLabels(referenced);

    // Each candidate's last value is its index in films_, which confirmation and detailsAfterYes
    // read back as candidate.position.
    SearchResult result{true, {}};
    for (int i = 0; i < films_.size(); ++i)
        result.candidates.append({films_[i].id, films_[i].label, films_[i].year, i});
    return result;
}

QStringList WikidataLookup::filmIds(const QString& typedTitle)
{
    // Hits that are not item ids and repeated ids are dropped, and the loop stops at OfferedHits
    // distinct ids, so at most that many are returned.
    const QJsonObject answer = fetch_.fetch(access_.search(typedTitle, OfferedHits), QStringLiteral("the search"));
    const QJsonValue hits = answer.value(QLatin1String("query")).toObject().value(QLatin1String("search"));
    if (!hits.isArray())
        fetch_.unexpectedAnswer(QStringLiteral("the search answer has no \"query\" with \"search\""));
    QStringList ids;
    for (const QJsonValue& hit : hits.toArray()) {
        // On Wikidata an item's page title is its id.
        const QString id = hit.toObject().value(QLatin1String("title")).toString();
        if (WikidataAccess::isItemId(id) && !ids.contains(id))
            ids << id;
        if (ids.size() == OfferedHits)
            break;
    }
    return ids;
}

// Replaces labels_ with the labels of the given ids, requested in slices of
// WikidataAccess::MaxIds; if MaxIds were 5, twelve ids would take three requests: 0–4, 5–9 and
// 10–11.
void WikidataLookup::readLabels(const QStringList& ids)
{
    labels_.clear();
    for (qsizetype first = 0; first < ids.size(); first += WikidataAccess::MaxIds) {
        const QJsonObject answer =
            fetch_.fetch(access_.labels(ids.mid(first, WikidataAccess::MaxIds)), QStringLiteral("the labels"));
        const QJsonObject entities = answer.value(QLatin1String("entities")).toObject();
        // Only ids that were asked for are stored; an id missing from the answer stays out of
        // labels_, and label() then yields an empty string for it.
        for (auto entity = entities.begin(); entity != entities.end(); ++entity)
            if (ids.contains(entity.key()))
                labels_.insert(entity.key(), WikidataFields::labelOf(entity.value().toObject()));
    }
}

std::optional<FilmDetails> WikidataLookup::detailsBeforeQuestion(const Candidate&)
{
    // The question names title, year and director; the plot is fetched for the taken film only.
    return std::nullopt;
}

FilmSource::Question WikidataLookup::confirmation(const Candidate& candidate, const QString& typedTitle) const
{
    // position indexes films_ as the latest search built it.
    const WikidataFilm& film = films_.at(candidate.position);
    return {BoxTitle,
            inLanguage(QStringLiteral("Korrektes Ergebnis für Eingabe \"%1\" ?\n\r\n\rTitel : %2\n\rJahr : %3\n\r"
                                      "Regie : %4"),
                       QStringLiteral("Is this the correct result for \"%1\" ?\n\r\n\rTitle : %2\n\rYear : %3\n\r"
                                      "Director : %4"))
                .arg(typedTitle, film.label, film.year, label(film.directorId)),
            Dialogs::Icon::Question};
}

std::optional<FilmDetails> WikidataLookup::detailsAfterYes(const Candidate& candidate)
{
    const WikidataFilm& film = films_.at(candidate.position);
    // Starting from emptied fields means anything the film lacks stays blank instead of keeping an
    // earlier entry's value.
    FilmDetails details = FilmDetails::cleared(NoGenre);
    details.year = film.year;
    QStringList genreLabels;
    for (const QString& id : film.genreIds)
        genreLabels << label(id);
    details.genreIndex = WikidataFields::genreIndexOf(genreLabels);
    // An empty label, as for a film without a rating, becomes "0" in fskOf.
    details.fsk = WikidataFields::fskOf(label(film.fskId));
    // The minutes go to minutesToRuntime as decimal text; a film without a running time passes an
    // empty string.
    details.runningTime = minutesToRuntime(film.minutes ? QString::number(*film.minutes) : QString(), log());
    details.director = label(film.directorId);
    QStringList actors;
    // Cast members without a label are left out, so the join never yields empty names between
    // separators.
    for (const QString& id : film.castIds)
        if (!label(id).isEmpty())
            actors << label(id);
    details.actors = actors.join(QStringLiteral(", "));
    details.plot = plotOf(film);
    // The source reads no rating, so the fixed CommunityRating is stored, and communityRatingText
    // prints it back.
    details.communityRating = CommunityRating;
    // Reset before filling, so no id of an earlier taken film survives into posterAddress.
    takenIds_ = ExternalIds{};
    takenIds_.tmdbId = film.tmdbId;
    takenIds_.wikidataId = film.id;
    return details;
}

// Tries the German article first, then the English one, and returns the first non-empty cleaned
// extract; a missing article, an absent summary, a failed fetch or an empty extract each fall
// through to the next language, and with none the plot stays empty.
QString WikidataLookup::plotOf(const WikidataFilm& film)
{
    for (const bool german : {true, false}) {
        const QString& article = german ? film.germanArticle : film.englishArticle;
        if (article.isEmpty())
            continue;
        std::optional<QJsonObject> summary;
        try {
            summary = fetch_.fetchIfExists(access_.summary(german, article), QStringLiteral("the article summary"));
        } catch (const ProgramError&) {
            // The film's data stand without a plot; the reason is in the log book.
            continue;
        }
        if (!summary)
            continue;
        // Line breaks are kept, and trimming makes an extract of only blanks count as empty.
        const QString extract = WikidataFields::cleaned(summary->value(QLatin1String("extract")).toString(), true).trimmed();
        if (!extract.isEmpty())
            return extract;
    }
    return {};
}

bool WikidataLookup::goOnWhenAllDeclined()
{
    return endWithoutStoring();
}

QString WikidataLookup::communityRatingText(const FilmDetails& inFields) const
{
    return QString::number(inFields.communityRating);
}

QString WikidataLookup::posterAddress()
{
    // Uses the ids detailsAfterYes recorded; before any film is taken they are a default
    // ExternalIds.
    return others_.posterOf(context(), takenIds_);
}
