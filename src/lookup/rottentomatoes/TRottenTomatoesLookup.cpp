/*
 * Looks up a film through the Rotten Tomatoes public interface. search fetches one page of hits,
 * keeps them in movies_, and offers each hit with its title and year. Nothing more is fetched
 * before the user answers the question. After a yes, detailsAfterYes takes rating, runtime,
 * synopsis and cast from the stored hit, then fetches the film's detail answer for genre and
 * director. Every request goes through fetchObject, which adds the configured key and throws when
 * the transfer fails or leaves no file.
 */
#include "lookup/rottentomatoes/TRottenTomatoesLookup.h"

#include "log/LogBook.h"
#include "net/ServiceClient.h"
#include "lookup/GenreMatching.h"
#include "answers/JsonAnswer.h"
#include "lookup/LookupView.h"
#include "lookup/NumberReading.h"
#include "lookup/RatingConversion.h"
#include "lookup/SearchTerm.h"
#include "answers/WorkingFile.h"
#include "util/ProgramError.h"

namespace {

constexpr int FirstGenre = 0;
constexpr int ListedActors = 3;
const QString BoxTitle = QStringLiteral("RottenTomatoes");
const QString ApiPath = QStringLiteral("/api/public/v1.0/movies");

QString missingKeyText(const char* key)
{
    return QStringLiteral("Key \"%1\" not found").arg(QLatin1String(key));
}

} // namespace

TRottenTomatoesLookup::TRottenTomatoesLookup(const AppContext& context, LookupView& view) : FilmSource(context, view) {}

FilmSource::SearchResult TRottenTomatoesLookup::search(const QString& typedTitle)
{
    log().AppendLogLine(QStringLiteral("Getting Informations for ") + typedTitle, LogColour::Green);
    // The fields are cleared before the search with genre index 0, not with a no-genre value.
    showDetails(FilmDetails::cleared(FirstGenre));

    const QJsonObject answer = fetchObject(searchAddress(typedTitle), QString::fromLatin1(SearchFile));
    // An answer without "total" is not a search answer; an empty total counts as zero hits.
    if (!answer.contains(QLatin1String("total")))
        throw ProgramError(QStringLiteral("The search answer has no \"total\"."));
    const QString total = jsonPlainText(answer.value(QLatin1String("total")));
    const int count = total.isEmpty() ? 0 : readInteger(total);

    const QString results = QStringLiteral("No. of Results = %1").arg(count);
    services().dialogs.messageBox(BoxTitle, results, Dialogs::Icon::None);
    log().AppendLogLine(results, LogColour::Yellow);
    // With no hits the user is told and an empty result is returned, so found is false.
    if (count == 0) {
        services().dialogs.information(QStringLiteral("Operation aborted. No movies were found"));
        log().AppendLogLine(QStringLiteral("Operation aborted. No movies were found."), LogColour::Red);
        return {};
    }

    // Only the first page is offered, whatever the total says.
    SearchResult result{true, {}};
    // movies_ keeps the hit list so that detailsAfterYes can read the chosen film's rating,
    // runtime, synopsis and cast without another request.
    movies_ = answer.value(QLatin1String("movies")).toArray();
    for (int i = 0; i < movies_.size(); ++i) {
        const QJsonObject movie = movies_.at(i).toObject();
        result.candidates.append({jsonPlainText(movie.value(QLatin1String("id"))),
                                  jsonPlainText(movie.value(QLatin1String("title"))),
                                  jsonPlainText(movie.value(QLatin1String("year"))), i});
    }
    return result;
}

std::optional<FilmDetails> TRottenTomatoesLookup::detailsBeforeQuestion(const Candidate&)
{
    // The question names title and year from the list; nothing is fetched yet.
    log().AppendLogLine(QStringLiteral("Getting movie infos..."), LogColour::Yellow);
    return std::nullopt;
}

FilmSource::Question TRottenTomatoesLookup::confirmation(const Candidate& candidate, const QString&) const
{
    return {BoxTitle,
            QStringLiteral("Is this the correct result ?\n\r\n\rTitle : %1\n\rYear : %2")
                .arg(candidate.title, candidate.year),
            Dialogs::Icon::Question};
}

std::optional<FilmDetails> TRottenTomatoesLookup::detailsAfterYes(const Candidate& candidate)
{
    // candidate.position indexes movies_ as stored by the last search, so the candidate must come
    // from that search.
    const QJsonObject movie = movies_.at(candidate.position).toObject();
    FilmDetails details = FilmDetails::cleared(FirstGenre);
    details.year = candidate.year;
    details.fsk = ratingToFSK(jsonPlainText(movie.value(QLatin1String("mpaa_rating"))), log());
    details.runningTime = minutesToRuntime(jsonPlainText(movie.value(QLatin1String("runtime"))), log());
    details.plot = jsonPlainText(movie.value(QLatin1String("synopsis")));
    details.actors = actorsOf(movie);

    // Genre and director come only from the detail request. An empty genres list throws instead of
    // leaving the genre unset.
    const QJsonObject detail = fetchObject(detailAddress(candidate.id), QString::fromLatin1(DetailFile));
    const QJsonArray genres = detail.value(QLatin1String("genres")).toArray();
    if (genres.isEmpty())
        throw ProgramError(QStringLiteral("The movie details name no \"genres\"."));
    // Only the first listed genre is matched against the genre list.
    details.genreIndex = genreIndexOf(jsonPlainText(genres.first()));
    details.director = directorOf(detail);
    return details;
}

// The first page of at most ten hits; the key comes last (fetchObject).
QString TRottenTomatoesLookup::searchAddress(const QString& typedTitle) const
{
    // The address has the shape <api>/api/public/v1.0/movies.json?q=<term>&page_limit=10&page=1,
    // before the key is added.
    return services().config.rottenTomatoesApi + ApiPath + QStringLiteral(".json?q=") + searchTermInQuery(typedTitle)
        + QStringLiteral("&page_limit=10&page=1");
}

QString TRottenTomatoesLookup::detailAddress(const QString& id) const
{
    return services().config.rottenTomatoesApi + ApiPath + QLatin1Char('/') + addressPart(id) + QStringLiteral(".json");
}

QStringList TRottenTomatoesLookup::workingFileNames() const
{
    return {QString::fromLatin1(SearchFile), QString::fromLatin1(DetailFile)};
}

QJsonObject TRottenTomatoesLookup::fetchObject(const QString& address, const QString& fileName)
{
    const WorkingFile file(services().folder, fileName);
    ServiceRequest request = lookupRequest(BoxTitle, address, false);
    // The key is not written into the address; it is passed separately under the query name
    // "apikey" for ServiceClient to attach.
    request.key = services().config.rottenTomatoesKey;
    request.keyQueryName = QStringLiteral("apikey");
    const ServiceAnswer answer = ServiceClient(services().http).getToFile(request, file.path());
    if (!answer.ok()) {
        // The reason helps when the key is refused; it never quotes the key.
        log().AppendLogLine(answer.reason, LogColour::Red);
        // The user sees a fixed message, while the service's reason goes only to the log.
        throw ProgramError(
            QStringLiteral("Unable to make an internet connection.Unable to find any movie informations."));
    }
    if (!file.exists())
        throw ProgramError(QStringLiteral("Couldn't locate Header File."));
    return jsonObjectFromFile(file.path());
}

// Three actors or none: a shorter cast is reported and replaced.
QString TRottenTomatoesLookup::actorsOf(const QJsonObject& movie)
{
    const QJsonValue cast = movie.value(QLatin1String("abridged_cast"));
    QString problem;
    // A cast that is missing or lists fewer than three actors logs the reason and puts a
    // placeholder in the field. For example, two actors log "lists 2 actors, 3 are needed".
    if (!cast.isArray())
        problem = missingKeyText("abridged_cast");
    else if (cast.toArray().size() < ListedActors)
        problem = QStringLiteral("\"abridged_cast\" lists %1 actors, %2 are needed")
                      .arg(cast.toArray().size())
                      .arg(ListedActors);
    if (!problem.isEmpty()) {
        log().AppendLogLine(problem, LogColour::Red);
        return QStringLiteral("No Actors found !");
    }
    QStringList names;
    // Only the first three names are used, even when the cast lists more.
    for (int i = 0; i < ListedActors; ++i)
        names << jsonPlainText(cast.toArray().at(i).toObject().value(QLatin1String("name")));
    return names.join(QStringLiteral(", "));
}

// The field takes one name: with several directors the first, as OFDB does.
QString TRottenTomatoesLookup::directorOf(const QJsonObject& detail)
{
    const QJsonValue directors = detail.value(QLatin1String("abridged_directors"));
    // A missing directors key logs its name and fills the field with a placeholder.
    if (!directors.isArray()) {
        log().AppendLogLine(missingKeyText("abridged_directors"), LogColour::Red);
        return QStringLiteral("No Director Found");
    }
    const QJsonArray list = directors.toArray();
    // The count is logged even when it is zero; an empty list then gets the same placeholder as a
    // missing key.
    log().AppendLogLine(QStringLiteral("No. of Directors : %1").arg(list.size()), LogColour::Green);
    if (list.isEmpty())
        return QStringLiteral("No Director Found");
    return jsonPlainText(list.first().toObject().value(QLatin1String("name")));
}
