#include "lookup/tmdb/TmdbAccess.h"

#include "config/BuildConfig.h"
#include "lookup/SearchTerm.h"

#include <QRegularExpression>

TmdbAccess::TmdbAccess(const BuildConfig& config, bool german) : config_(config), language_(languageTag(german)) {}

QString TmdbAccess::languageTag(bool german)
{
    return german ? QStringLiteral("de-DE") : QStringLiteral("en-US");
}

ServiceRequest TmdbAccess::search(const QString& title) const
{
    return request(QStringLiteral("/3/search/movie"), QStringLiteral("query=%1&language=%2&include_adult=false&page=1")
                                                          .arg(addressPart(title), language_));
}

ServiceRequest TmdbAccess::details(qint64 id) const
{
    return request(QStringLiteral("/3/movie/%1").arg(id),
                   QStringLiteral("language=%1&append_to_response=credits,release_dates,videos").arg(language_));
}

ServiceRequest TmdbAccess::englishDetails(qint64 id) const
{
    return request(QStringLiteral("/3/movie/%1").arg(id), QStringLiteral("language=") + languageTag(false));
}

ServiceRequest TmdbAccess::videos(qint64 id) const
{
    // Without a language the list holds only English videos (TMDb's default,
    // en-US); include_video_language widens it to both languages of the
    // program, whatever the user's is, so a German trailer can be preferred
    // and an English one still found.
    return request(QStringLiteral("/3/movie/%1/videos").arg(id), QStringLiteral("include_video_language=de,en"));
}

ServiceRequest TmdbAccess::find(const QString& imdbId) const
{
    // Only what isImdbId lets through reaches the path.
    return request(QStringLiteral("/3/find/%1").arg(addressPart(imdbId.trimmed())),
                   QStringLiteral("external_source=imdb_id&language=") + language_);
}

ServiceRequest TmdbAccess::configuration() const
{
    return request(QStringLiteral("/3/configuration"), QString());
}

bool TmdbAccess::isImdbId(const QString& typed)
{
    static const QRegularExpression imdbId(QRegularExpression::anchoredPattern(QStringLiteral("tt[0-9]{7,10}")));
    return imdbId.match(typed.trimmed()).hasMatch();
}

ServiceRequest TmdbAccess::request(const QString& path, const QString& query) const
{
    ServiceRequest made;
    made.service = QStringLiteral("TMDb");
    made.address = config_.tmdbApi + path + u'?' + query;
    made.key = config_.tmdbApiKey;
    made.keyQueryName = QStringLiteral("api_key");
    made.tokenAsBearer = true;
    made.german = language_ == languageTag(true);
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
