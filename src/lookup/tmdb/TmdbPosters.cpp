/*
 * Turns a TMDb poster path into a full download address. pictureBase asks TMDb's configuration for
 * the picture base and size once per TMDb API address and keeps the result in a process-wide cache
 * behind a mutex; posterAddress and posterOfFilm both go through it. answerOf sends the GET with
 * short limits and turns every failure, unreadable JSON included, into nothing, so no function
 * here throws because a request failed. forgetConfiguration empties the cache, and the next call
 * asks TMDb again.
 */
#include "lookup/tmdb/TmdbPosters.h"

#include "answers/JsonAnswer.h"
#include "net/ServiceClient.h"
#include "lookup/tmdb/TmdbAccess.h"
#include "platform/Services.h"
#include "util/ProgramError.h"

#include <QHash>
#include <QJsonArray>
#include <QMutex>
#include <QMutexLocker>
#include <QUrl>

#include <optional>

namespace {

// The base address and size that one TMDb API address gets, whether found or fallen back to.
struct PictureBase {
    QString base; // without a trailing "/"
    QString size;
};

// Guards the hash only, never the request. Two threads that both miss may each ask TMDb, and the
// later insert wins.
QMutex cacheLock;
// A function-local static, so the hash is built on first use.
QHash<QString, PictureBase>& cache()
{
    static QHash<QString, PictureBase> known;
    return known;
}

// The request comes by value, so the limits set here leave the caller's request untouched.
std::optional<QJsonObject> answerOf(Services& services, ServiceRequest request)
{
    request.http.timeoutMs = TmdbPosters::AnswerTimeoutMs;
    request.http.maxBytes = TmdbPosters::MaxAnswerBytes;
    const ServiceAnswer answer = ServiceClient(services.http).get(request);
    if (!answer.ok())
        return std::nullopt;
    try {
        // A malformed body makes jsonObjectFromBytes throw ProgramError; it is caught below and
        // counts like a failed request.
        return jsonObjectFromBytes(answer.body, QStringLiteral("TMDb's answer"));
    } catch (const ProgramError&) {
        return std::nullopt;
    }
}

// The size for covers among those TMDb names: w500, else the widest "w" size
// below it, else the fallback.
QString coverSizeOf(const QJsonArray& sizes)
{
    // The wanted width comes from CoverSize without its "w": "w500" gives 500.
    const int wanted = QString::fromLatin1(TmdbPosters::CoverSize).mid(1).toInt();
    int best = 0;
    for (const QJsonValue& value : sizes) {
        const QString size = value.toString();
        bool number = false;
        // Only sizes that are "w" plus a number count. For ["w92","w342","w780","original"], w780
        // is above 500 and "original" has no "w", so best ends at 342 and the result is "w342".
        const int width = size.startsWith(u'w') ? size.mid(1).toInt(&number) : 0;
        if (number && width <= wanted && width > best)
            best = width;
    }
    // When no "w" size is at or below the wanted width, best stays 0 and CoverSize itself is used.
    return best > 0 ? QStringLiteral("w%1").arg(best) : QString::fromLatin1(TmdbPosters::CoverSize);
}

// Only a plain web address may become the pictures' base.
bool isPictureBase(const QString& address)
{
    // StrictMode makes a malformed address invalid instead of letting it be repaired.
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
           && !url.host().isEmpty() && !url.hasQuery() && !url.hasFragment() && url.userInfo().isEmpty();
}

PictureBase pictureBase(Services& services, bool german)
{
    // The cache is keyed by the configured API address, so a different tmdbApi gets its own entry.
    const QString api = services.config.tmdbApi;
    {
        // The lock covers only this lookup and is released before any network request.
        const QMutexLocker locked(&cacheLock);
        if (cache().contains(api))
            return cache().value(api);
    }
    // This fallback is also cached when there is no key or the answer is unusable. A failed
    // configuration request is therefore not repeated during the run.
    PictureBase found{services.config.tmdbImages + QStringLiteral("/t/p"), QString::fromLatin1(TmdbPosters::CoverSize)};
    if (!services.config.tmdbApiKey.isEmpty()) {
        if (const std::optional<QJsonObject> answer =
                answerOf(services, TmdbAccess(services.config, german).configuration())) {
            const QJsonObject images = answer->value(QLatin1String("images")).toObject();
            // secure_base_url is preferred; base_url is taken only when the secure one fails the
            // address check.
            QString base = images.value(QLatin1String("secure_base_url")).toString();
            if (!isPictureBase(base))
                base = images.value(QLatin1String("base_url")).toString();
            if (isPictureBase(base)) {
                while (base.endsWith(u'/'))
                    base.chop(1);
                found = {base, coverSizeOf(images.value(QLatin1String("poster_sizes")).toArray())};
            }
        }
    }
    const QMutexLocker locked(&cacheLock);
    cache().insert(api, found);
    return found;
}

} // namespace

namespace TmdbPosters {

QString posterAddress(Services& services, const QString& posterPath, bool german)
{
    // An empty path returns at once, without asking for the configuration.
    if (posterPath.isEmpty())
        return {};
    const PictureBase base = pictureBase(services, german);
    return TmdbAccess::posterAddress(base.base, base.size, posterPath);
}

QString posterOfFilm(Services& services, qint64 tmdbId, bool german)
{
    // Without a key, or with an id of zero or below, nothing is asked.
    if (services.config.tmdbApiKey.isEmpty() || tmdbId <= 0)
        return {};
    // Of the details answer only poster_path is read.
    const std::optional<QJsonObject> film = answerOf(services, TmdbAccess(services.config, german).englishDetails(tmdbId));
    if (!film)
        return {};
    return posterAddress(services, film->value(QLatin1String("poster_path")).toString(), german);
}

void forgetConfiguration()
{
    // The next pictureBase call for any API address asks TMDb again.
    const QMutexLocker locked(&cacheLock);
    cache().clear();
}

} // namespace TmdbPosters
