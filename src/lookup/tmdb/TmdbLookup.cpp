/*
 * The TMDb film source for the new-film page. search makes sure a key is set, asks TMDb by title
 * or by IMDb id, and offers at most OfferedHits candidates while keeping each hit's original title
 * in hits_ at the same position. confirmation reads that list, and only after a yes does
 * detailsAfterYes fetch the film in detail and fill the fields through TmdbFilmFields. Every
 * request goes through fetch, which pairs it with a working file of the session's folder, so any
 * failure ends the entry with a ProgramError from TmdbFetch.
 */
#include "lookup/tmdb/TmdbLookup.h"

#include "log/LogBook.h"
#include "answers/JsonAnswer.h"
#include "lookup/RatingConversion.h"
#include "lookup/tmdb/TmdbFilmFields.h"
#include "lookup/TmdbId.h"
#include "lookup/tmdb/TmdbKeyEntry.h"
#include "lookup/tmdb/TmdbPosters.h"
#include "answers/WorkingFile.h"

#include <QJsonArray>

namespace {

// Passed to FilmDetails::cleared, for a cleared field set without a selected genre.
constexpr int NoGenre = -1;
const QString BoxTitle = QStringLiteral("TMDb");

} // namespace

TmdbLookup::TmdbLookup(const AppContext& context, LookupView& view)
    // The session's services (FilmSource): cancellable, and a key entered or
    // refused during the lookup is the one used.
    : FilmSource(context, view), access_(this->context().services.config, context.german()),
      fetch_(this->context(), view)
{
}

QString TmdbLookup::inLanguage(const QString& german, const QString& english) const
{
    return context().german() ? german : english;
}

FilmSource::SearchResult TmdbLookup::search(const QString& typedTitle)
{
    // Without a key no request is made; the empty result ends the search.
    if (!TmdbKeyEntry(context()).ensureKey())
        return {};
    log().AppendLogLine(inLanguage(QStringLiteral("Hole Infos zu %1 von TMDb"),
                                   QStringLiteral("Getting Informations for %1 from TMDb"))
                            .arg(typedTitle),
                        LogColour::Green);
    // Clears the fields shown on the page, so values of an earlier film stay out of view while
    // this search runs.
    showDetails(FilmDetails::cleared(NoGenre));

    // An IMDb id ("tt0113277") names one film: TMDb finds it by that id.
    const bool byImdbId = TmdbAccess::isImdbId(typedTitle);
    const QJsonObject answer = fetch(byImdbId ? access_.find(typedTitle) : access_.search(typedTitle), SearchFile);
    const QLatin1String resultsKey = byImdbId ? QLatin1String("movie_results") : QLatin1String("results");
    const QJsonValue results = answer.value(resultsKey);
    if (!results.isArray())
        fetch_.unexpectedAnswer(QStringLiteral("the search answer has no \"%1\"").arg(resultsKey));
    const QJsonArray films = results.toArray();
    const QJsonValue total = answer.value(QLatin1String("total_results"));
    // For a title search TMDb's "total_results" can exceed the hits on the first page; a find by
    // IMDb id has no such total, so the array size is shown.
    const int count = total.isDouble() && !byImdbId ? total.toInt() : int(films.size());

    const QString counted = inLanguage(QStringLiteral("Anzahl der Suchtreffer für Eingabe : %1"),
                                       QStringLiteral("No. of Results = %1"))
                                .arg(count);
    services().dialogs.messageBox(BoxTitle, counted, Dialogs::Icon::None);
    log().AppendLogLine(counted, LogColour::Yellow);
    // Also reached when "total_results" is above zero but the first page is empty, since the
    // decision goes by the array.
    if (films.isEmpty()) {
        const QString none = inLanguage(QStringLiteral("Keine Filme gefunden. Breche ab..."),
                                        QStringLiteral("Operation aborted. No movies were found."));
        services().dialogs.information(none);
        log().AppendLogLine(none, LogColour::Red);
        return {};
    }

    SearchResult result{true, {}};
    hits_.clear();
    // hits_ grows in step with the candidates, so a candidate's position i is also its index in
    // hits_.
    for (int i = 0; i < films.size() && i < OfferedHits; ++i) {
        const QJsonObject film = films.at(i).toObject();
        const std::optional<qint64> id = tmdbIdOf(film.value(QLatin1String("id")));
        // unexpectedAnswer throws, so one hit without a numeric id ends the whole search, not just
        // that hit.
        if (!id)
            fetch_.unexpectedAnswer(QStringLiteral("search result %1 has no number as its \"id\"").arg(i + 1));
        result.candidates.append({QString::number(*id), film.value(QLatin1String("title")).toString(),
                                  TmdbFilmFields::yearOf(film.value(QLatin1String("release_date"))), i});
        hits_.append({film.value(QLatin1String("original_title")).toString()});
    }
    return result;
}

std::optional<FilmDetails> TmdbLookup::detailsBeforeQuestion(const Candidate&)
{
    // The question names title, original title and year from the list; nothing is fetched yet.
    log().AppendLogLine(inLanguage(QStringLiteral("Hole Filminfos..."), QStringLiteral("Getting movie infos...")),
                        LogColour::Yellow);
    return std::nullopt;
}

FilmSource::Question TmdbLookup::confirmation(const Candidate& candidate, const QString& typedTitle) const
{
    // value() gives an empty entry for a position outside hits_, so the question then shows an
    // empty original title.
    const QString originalTitle = hits_.value(candidate.position).originalTitle;
    return {BoxTitle,
            inLanguage(QStringLiteral("Korrektes Ergebnis für Eingabe \"%1\" ?\n\r\n\rTitel : %2\n\r"
                                      "Originaltitel : %3\n\rJahr : %4"),
                       QStringLiteral("Is this the correct result for \"%1\" ?\n\r\n\rTitle : %2\n\r"
                                      "Original title : %3\n\rYear : %4"))
                .arg(typedTitle, candidate.title, originalTitle, candidate.year),
            Dialogs::Icon::Question};
}

std::optional<FilmDetails> TmdbLookup::detailsAfterYes(const Candidate& candidate)
{
    // The id went out as QString::number of a qint64, so it reads back to the same number.
    const qint64 id = candidate.id.toLongLong();
    const QJsonObject film = fetch(access_.details(id), DetailFile);
    const auto expect = [&](const char* key, bool present) {
        if (!present)
            fetch_.unexpectedAnswer(QStringLiteral("the film's details have no \"%1\"").arg(QLatin1String(key)));
    };
    // Each check throws before any field is filled, so a partial answer never reaches the page.
    expect("genres", film.value(QLatin1String("genres")).isArray());
    expect("credits", film.value(QLatin1String("credits")).isObject());
    expect("release_dates", film.value(QLatin1String("release_dates")).isObject());
    const QJsonObject credits = film.value(QLatin1String("credits")).toObject();

    FilmDetails details = FilmDetails::cleared(NoGenre);
    details.year = TmdbFilmFields::yearOf(film.value(QLatin1String("release_date")));
    details.genreIndex = TmdbFilmFields::genreIndexOf(film.value(QLatin1String("genres")).toArray());
    details.fsk = TmdbFilmFields::fskOf(film.value(QLatin1String("release_dates")).toObject(), log());
    details.runningTime = minutesToRuntime(jsonPlainText(film.value(QLatin1String("runtime"))), log());
    details.director = TmdbFilmFields::directorOf(credits);
    details.actors = TmdbFilmFields::actorsOf(credits);
    details.plot = film.value(QLatin1String("overview")).toString();
    // Only German answers get the extra request; for English an empty overview stays empty.
    if (details.plot.isEmpty() && context().german())
        details.plot = englishOverview(id);
    details.communityRating = TmdbFilmFields::communityRatingOf(film);
    details.tmdbId = id;
    details.posterPath = film.value(QLatin1String("poster_path")).toString();
    return details;
}

QString TmdbLookup::englishOverview(qint64 id)
{
    // The line is German only, because this path runs only for German users.
    log().AppendLogLine(QStringLiteral("Kein deutscher Plot bei TMDb, hole den englischen..."), LogColour::Yellow);
    // Uses its own working file, so the detail answer's file is not overwritten.
    return fetch(access_.englishDetails(id), OverviewFile).value(QLatin1String("overview")).toString();
}

bool TmdbLookup::goOnWhenAllDeclined()
{
    return endWithoutStoring();
}

QString TmdbLookup::communityRatingText(const FilmDetails& inFields) const
{
    return QString::number(inFields.communityRating);
}

QString TmdbLookup::posterAddress()
{
    // Reads the poster path from the details as they are now filled in, not from the fetched
    // answer.
    return TmdbPosters::posterAddress(services(), filledDetails().posterPath, context().german());
}

QStringList TmdbLookup::workingFileNames() const
{
    // Names the three working files this source writes: search, detail and English overview.
    return {QString::fromLatin1(SearchFile), QString::fromLatin1(DetailFile), QString::fromLatin1(OverviewFile)};
}

QJsonObject TmdbLookup::fetch(const ServiceRequest& request, const char* fileName)
{
    // The file's name comes from the caller, so each kind of request keeps its own file in the
    // session's folder.
    const WorkingFile file(services().folder, QString::fromLatin1(fileName));
    return fetch_.fetch(request, file);
}
