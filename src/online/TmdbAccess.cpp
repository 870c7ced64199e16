#include "online/TmdbAccess.h"

#include "config/BuildConfig.h"
#include "online/SearchTerm.h"

#include <QRegularExpression>

TmdbAccess::TmdbAccess(const BuildConfig& config, bool german) : config_(config), language_(languageTag(german)) {}

bool TmdbAccess::isReadAccessToken(const QString& key)
{
    // A JWT's header is Base64 of '{"', which always begins like this.
    return key.startsWith(QLatin1String("eyJ"));
}

QString TmdbAccess::languageTag(bool german)
{
    return german ? QStringLiteral("de-DE") : QStringLiteral("en-US");
}

TmdbRequest TmdbAccess::search(const QString& title) const
{
    return request(QStringLiteral("/3/search/movie"), QStringLiteral("query=%1&language=%2&include_adult=false&page=1")
                                                          .arg(addressPart(title), language_));
}

TmdbRequest TmdbAccess::details(qint64 id) const
{
    return request(QStringLiteral("/3/movie/%1").arg(id),
                   QStringLiteral("language=%1&append_to_response=credits,release_dates,videos").arg(language_));
}

TmdbRequest TmdbAccess::englishDetails(qint64 id) const
{
    return request(QStringLiteral("/3/movie/%1").arg(id), QStringLiteral("language=") + languageTag(false));
}

TmdbRequest TmdbAccess::videos(qint64 id) const
{
    // Without a language the list holds only English videos (TMDb's default,
    // en-US); include_video_language widens it to both languages of the
    // program, whatever the user's is, so a German trailer can be preferred
    // and an English one still found.
    return request(QStringLiteral("/3/movie/%1/videos").arg(id), QStringLiteral("include_video_language=de,en"));
}

TmdbRequest TmdbAccess::find(const QString& imdbId) const
{
    // Only what isImdbId lets through reaches the path.
    return request(QStringLiteral("/3/find/%1").arg(addressPart(imdbId.trimmed())),
                   QStringLiteral("external_source=imdb_id&language=") + language_);
}

TmdbRequest TmdbAccess::configuration() const
{
    return request(QStringLiteral("/3/configuration"), QString());
}

bool TmdbAccess::isImdbId(const QString& typed)
{
    static const QRegularExpression imdbId(QRegularExpression::anchoredPattern(QStringLiteral("tt[0-9]{7,10}")));
    return imdbId.match(typed.trimmed()).hasMatch();
}

TmdbRequest TmdbAccess::request(const QString& path, const QString& query) const
{
    const QString& key = config_.tmdbApiKey;
    TmdbRequest made{config_.tmdbApi + path + u'?' + query, {}};
    if (isReadAccessToken(key))
        made.headers.append({"Authorization", "Bearer " + key.toUtf8()});
    else
        made.address += (query.isEmpty() ? QString() : QStringLiteral("&")) + QStringLiteral("api_key=")
                        + addressPart(key);
    return made;
}

QString TmdbAccess::posterAddress(const BuildConfig& config, const QString& posterPath)
{
    return posterAddress(config.tmdbImages + QStringLiteral("/t/p"), QStringLiteral("w500"), posterPath);
}

QString TmdbAccess::posterAddress(const QString& base, const QString& size, const QString& posterPath)
{
    // Anchored on the whole text: "$" alone would let a final line break in.
    static const QRegularExpression oneFile(
        QRegularExpression::anchoredPattern(QStringLiteral("/[A-Za-z0-9_-]+(\\.[A-Za-z0-9]+)?")));
    if (!oneFile.match(posterPath).hasMatch())
        return {};
    return base + u'/' + size + posterPath;
}
