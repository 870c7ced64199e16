/*
 * Finds a trailer's video id through two TMDb requests: a title search, then the videos of the
 * first hit. videoIdOf checks for a key and turns any ProgramError from lookUp into one red log
 * line and an empty result. pickedTrailer then chooses among the videos by site, type and
 * language.
 */
#include "lookup/tmdb/TmdbTrailer.h"

#include "log/LogBook.h"
#include "lookup/VideoId.h"
#include "lookup/tmdb/TmdbAccess.h"
#include "lookup/tmdb/TmdbFetch.h"
#include "lookup/TmdbId.h"
#include "session/AppContext.h"
#include "util/ProgramError.h"

namespace {

// The key both the search answer and the videos answer keep their list under.
const QString Results = QStringLiteral("results");

} // namespace

TmdbTrailer::TmdbTrailer(const AppContext& context) : context_(context) {}

QString TmdbTrailer::inLanguage(const QString& german, const QString& english) const
{
    return context_.german() ? german : english;
}

QString TmdbTrailer::videoIdOf(const QString& title)
{
    // Without a key there is no request and no log line.
    if (context_.services.config.tmdbApiKey.isEmpty())
        return {};
    try {
        return lookUp(title);
    } catch (const ProgramError& failure) {
        context_.log.AppendLogLine(inLanguage(QStringLiteral("TMDb liefert keinen Trailer, es folgt die Suche auf "
                                                             "der Video-Seite. Grund: %1"),
                                              QStringLiteral("TMDb gives no trailer, the video site is searched "
                                                             "instead. Reason: %1"))
                                       .arg(failure.message()),
                                   LogColour::Red);
        return {};
    }
}

QString TmdbTrailer::lookUp(const QString& title)
{
    const TmdbAccess access(context_.services.config, context_.german());
    TmdbFetch tmdb(context_);

    // Stored titles are padded with blanks; TMDb is asked for the title alone.
    const QJsonObject found = tmdb.fetch(access.search(title.trimmed()), QStringLiteral("the search answer"));
    // The check comes before toArray, which would turn a missing or non-array "results" into an
    // empty array and read as "no hits".
    if (!found.value(Results).isArray())
        tmdb.unexpectedAnswer(QStringLiteral("the search answer has no \"results\""));
    const QJsonArray films = found.value(Results).toArray();
    // No hits is no failure: the result is empty and nothing is logged.
    if (films.isEmpty())
        return {};
    // Only the first hit is used; its id must read as a TMDb id.
    const std::optional<qint64> id = tmdbIdOf(films.first().toObject().value(QLatin1String("id")));
    if (!id)
        tmdb.unexpectedAnswer(QStringLiteral("search result 1 has no number as its \"id\""));

    const QJsonObject videos = tmdb.fetch(access.videos(*id), QStringLiteral("the videos answer"));
    if (!videos.value(Results).isArray())
        tmdb.unexpectedAnswer(QStringLiteral("the videos answer has no \"results\""));
    return pickedTrailer(videos.value(Results).toArray());
}

QString TmdbTrailer::pickedTrailer(const QJsonArray& videos)
{
    // Languages form the outer loop, so every German entry is tried before any English one. For
    // [English trailer, German trailer] the German trailer's key is returned.
    for (const QLatin1String language : {QLatin1String("de"), QLatin1String("en")}) {
        for (const QJsonValue& entry : videos) {
            const QJsonObject video = entry.toObject();
            if (video.value(QLatin1String("site")).toString() != QLatin1String("YouTube")
                || video.value(QLatin1String("type")).toString() != QLatin1String("Trailer")
                || video.value(QLatin1String("iso_639_1")).toString() != language)
                continue;
            const QString key = video.value(QLatin1String("key")).toString();
            // An entry with a malformed key is skipped and the search goes on with the next entry.
            if (VideoId::isValid(key))
                return key;
        }
    }
    // Empty when no YouTube trailer in German or English has a valid key.
    return {};
}
