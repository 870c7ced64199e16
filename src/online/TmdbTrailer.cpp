/*
 * Looks up a film's trailer identifier on TMDb with two GET requests: a title search, then the
 * videos of the first hit, from which pickedTrailer chooses. Unlike TmdbFetch, it never waits on
 * HTTP 429 and uses no working file; each answer is read straight from the response body. lookUp
 * and fetch throw ProgramError on any failure. videoIdOf catches it, logs it with the key masked
 * and returns the empty text. A 401 clears the key in the shared configuration, so later calls
 * return at once without a request.
 */
#include "online/TmdbTrailer.h"

#include "log/LogBook.h"
#include "online/JsonAnswer.h"
#include "online/KeyMasking.h"
#include "online/TmdbAccess.h"
#include "online/TmdbId.h"
#include "session/AppContext.h"
#include "online/TrailerAddress.h"
#include "util/ProgramError.h"

namespace {

const QString Results = QStringLiteral("results");

} // namespace

TmdbTrailer::TmdbTrailer(const AppContext& context) : context_(context) {}

QString TmdbTrailer::inLanguage(const QString& german, const QString& english) const
{
    return context_.german() ? german : english;
}

QString TmdbTrailer::videoIdOf(const QString& title)
{
    // Kept for the masking: a refused key is dropped on the way.
    const QString key = context_.services.config.tmdbApiKey;
    // With no key, nothing is requested and the caller falls back to the video site's search.
    if (key.isEmpty())
        return {};
    try {
        return lookUp(title);
    } catch (const ProgramError& failure) {
        // Only ProgramError is caught here; the empty result sends the caller on to the video
        // site.
        context_.log.AppendLogLine(inLanguage(QStringLiteral("TMDb liefert keinen Trailer, es folgt die Suche auf "
                                                             "der Video-Seite. Grund: %1"),
                                              QStringLiteral("TMDb gives no trailer, the video site is searched "
                                                             "instead. Reason: %1"))
                                       .arg(withoutKey(failure.message(), key)),
                                   LogColour::Red);
        return {};
    }
}

QString TmdbTrailer::lookUp(const QString& title)
{
    const TmdbAccess access(context_.services.config, context_.german());

    // Stored titles are padded with blanks; TMDb is asked for the title alone.
    const QJsonObject found = fetch(access.search(title.trimmed()), QStringLiteral("the search answer"));
    // A missing or non-array "results" is an answer TMDb would not send, unlike an empty list,
    // which only means that no film matched.
    if (!found.value(Results).isArray())
        throw unexpectedAnswer(QStringLiteral("the search answer has no \"results\""));
    const QJsonArray films = found.value(Results).toArray();
    if (films.isEmpty())
        return {};
    // Only the first hit is used, and its id must read as a number or the answer counts as
    // unexpected.
    const std::optional<qint64> id = tmdbIdOf(films.first().toObject().value(QLatin1String("id")));
    if (!id)
        throw unexpectedAnswer(QStringLiteral("search result 1 has no number as its \"id\""));

    const QJsonObject videos = fetch(access.videos(*id), QStringLiteral("the videos answer"));
    if (!videos.value(Results).isArray())
        throw unexpectedAnswer(QStringLiteral("the videos answer has no \"results\""));
    return pickedTrailer(videos.value(Results).toArray());
}

QJsonObject TmdbTrailer::fetch(const TmdbRequest& request, const QString& answerName) const
{
    HttpRequest get;
    get.url = QUrl(request.address);
    get.headers = request.headers;
    // The limits are short because the call blocks the user-interface thread: at most 5 s and 1
    // MiB (1 << 20 bytes) per answer.
    get.timeoutMs = AnswerTimeoutMs;
    get.maxBytes = MaxAnswerBytes;
    const HttpResult result = context_.services.http.get(get);
    // The key is cleared before the throw below, so the failing call already leaves later calls
    // without a key.
    if (result.status == TmdbStatus::Unauthorized) {
        // A refused key is of no more use: later trailers go to the video site
        // at once, and the next add with TMDb asks for a new key.
        context_.services.config.tmdbApiKey.clear();
    }
    // No retry here: a 429 fails at once, like any other status, with its own reason text.
    if (!result.ok)
        throw ProgramError(failureReason(result));
    try {
        return jsonObjectFromBytes(result.body, answerName);
    } catch (const ProgramError& unreadable) {
        // Bytes that are no JSON object give the same unexpected-answer error as a JSON answer
        // with the wrong structure.
        throw unexpectedAnswer(unreadable.message());
    }
}

// Returns the error instead of throwing it, so callers write throw and the compiler sees that the
// path ends there.
ProgramError TmdbTrailer::unexpectedAnswer(const QString& what) const
{
    return ProgramError(inLanguage(QStringLiteral("TMDb hat unerwartet geantwortet: %1"),
                                   QStringLiteral("TMDb gave an unexpected answer: %1"))
                            .arg(what));
}

QString TmdbTrailer::failureReason(const HttpResult& result) const
{
    if (result.status == TmdbStatus::Unauthorized)
        return inLanguage(QStringLiteral("TMDb hat den API-Schlüssel abgelehnt (HTTP 401). Er wird in kelvora.ini "
                                         "unter [Keys] bei TmdbApiKey geändert; beim nächsten Hinzufügen mit TMDb "
                                         "fragt das Programm nach einem neuen."),
                          QStringLiteral("TMDb refused the API key (HTTP 401). It is changed in kelvora.ini, "
                                         "TmdbApiKey in section [Keys]; the next time you add a film with TMDb the "
                                         "program asks for a new one."));
    if (result.status == TmdbStatus::NotFound)
        return inLanguage(QStringLiteral("TMDb hat unter dieser Adresse nichts gefunden (HTTP 404)."),
                          QStringLiteral("TMDb found nothing at this address (HTTP 404)."));
    if (result.status == TmdbStatus::TooManyRequests)
        return inLanguage(QStringLiteral("TMDb ist ausgelastet (HTTP 429)."),
                          QStringLiteral("TMDb is busy (HTTP 429)."));
    if (result.status >= 500 && result.status <= 599)
        return inLanguage(QStringLiteral("TMDb ist gerade gestört (HTTP %1)."),
                          QStringLiteral("TMDb is disturbed right now (HTTP %1)."))
            .arg(result.status);
    return inLanguage(QStringLiteral("Die Anfrage an TMDb ist gescheitert: %1"),
                      QStringLiteral("The request to TMDb failed: %1"))
        .arg(result.errorText);
}

QString TmdbTrailer::pickedTrailer(const QJsonArray& videos)
{
    // Language is the outer loop, so a German trailer anywhere in the list wins over an earlier
    // English one: [en trailer A, de trailer B] gives B.
    for (const QLatin1String language : {QLatin1String("de"), QLatin1String("en")}) {
        for (const QJsonValue& entry : videos) {
            const QJsonObject video = entry.toObject();
            // Only entries whose site, type and language all match exactly are considered; an
            // entry that is not an object reads as empty and is skipped.
            if (video.value(QLatin1String("site")).toString() != QLatin1String("YouTube")
                || video.value(QLatin1String("type")).toString() != QLatin1String("Trailer")
                || video.value(QLatin1String("iso_639_1")).toString() != language)
                continue;
            const QString key = video.value(QLatin1String("key")).toString();
            if (TrailerAddress::isVideoId(key))
                return key;
        }
    }
    // No match in either language gives the empty text, the same as no trailer at all.
    return {};
}
