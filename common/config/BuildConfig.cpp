#include "config/BuildConfig.h"

#include "settings/IniFile.h"

#include <QFileInfo>

BuildConfig BuildConfig::defaults()
{
    BuildConfig config;
    config.updateServer = QStringLiteral("http://update.skarnel.de");
    config.ofdbMirrors = {
        QStringLiteral("http://ofdbgw.org"),
        QStringLiteral("http://ofdbgw.home-of-root.de"),
        QStringLiteral("http://ofdbgw.scheeper.de"),
        QStringLiteral("http://ofdbgw.johann-scharl.de"),
        QStringLiteral("http://ofdbgw.h1915283.stratoserver.net"),
        QStringLiteral("http://ofdbgw.metawave.ch"),
    };
    config.imdbDataService = QStringLiteral("http://www.imdbapi.com");
    config.rottenTomatoesApi = QStringLiteral("http://api.rottentomatoes.com");
    config.tmdbApi = QStringLiteral("https://api.themoviedb.org");
    config.tmdbImages = QStringLiteral("https://image.tmdb.org");
    config.wikidataApi = QStringLiteral("https://www.wikidata.org");
    config.wikipediaDe = QStringLiteral("https://de.wikipedia.org");
    config.wikipediaEn = QStringLiteral("https://en.wikipedia.org");
    config.imageSearch = QStringLiteral("http://www.bing.com");
    config.videoSearch = QStringLiteral("http://www.youtube.com");
    config.cinemaNewsSite = QStringLiteral("http://www.filmstarts.de");
    config.chartsSite = QStringLiteral("http://www.kino.de");
    config.homePage = QStringLiteral("http://www.skarnel.de");
    config.supportAddress = QStringLiteral("support@skarnel.de");
    config.rottenTomatoesKey = QStringLiteral("k2wmfzab8xqtlpcyodunhejr");
    config.addressPassphrase =
        QStringLiteral("Loader~KeySecret##r4.2==[+**07/09/2021**+]==::COLD WINTER DAYS::xx");
    config.databasePassphrase = QStringLiteral("kapwhemr2916bnvqx");
    return config;
}

namespace {

void override(const IniFile& ini, const char* section, const char* key, QString& value)
{
    if (ini.contains(QLatin1String(section), QLatin1String(key)))
        value = ini.value(QLatin1String(section), QLatin1String(key));
}

} // namespace

BuildConfig BuildConfig::load(const QString& iniFilePath)
{
    BuildConfig config = defaults();
    if (!QFileInfo::exists(iniFilePath))
        return config;
    const IniFile ini = IniFile::read(iniFilePath);

    override(ini, "Servers", "UpdateServer", config.updateServer);
    for (int i = 0; i < MirrorCount; ++i)
        override(ini, "Servers", QStringLiteral("OfdbMirror%1").arg(i + 1).toLatin1().constData(),
                 config.ofdbMirrors[i]);
    override(ini, "Servers", "ImdbDataService", config.imdbDataService);
    override(ini, "Servers", "RottenTomatoesApi", config.rottenTomatoesApi);
    override(ini, "Servers", "TmdbApi", config.tmdbApi);
    override(ini, "Servers", "TmdbImages", config.tmdbImages);
    override(ini, "Servers", "WikidataApi", config.wikidataApi);
    override(ini, "Servers", "WikipediaDe", config.wikipediaDe);
    override(ini, "Servers", "WikipediaEn", config.wikipediaEn);
    override(ini, "Servers", "ImageSearch", config.imageSearch);
    override(ini, "Servers", "VideoSearch", config.videoSearch);
    override(ini, "Servers", "CinemaNewsSite", config.cinemaNewsSite);
    override(ini, "Servers", "ChartsSite", config.chartsSite);
    override(ini, "Contact", "HomePage", config.homePage);
    override(ini, "Contact", "SupportAddress", config.supportAddress);
    override(ini, "Keys", "RottenTomatoesKey", config.rottenTomatoesKey);
    override(ini, "Keys", "TmdbApiKey", config.tmdbApiKey);
    override(ini, "Keys", "AddressPassphrase", config.addressPassphrase);
    override(ini, "Keys", "DatabasePassphrase", config.databasePassphrase);
    override(ini, "Trailer", "AudioOutput", config.trailerAudioOutput);
    override(ini, "Network", "Proxy", config.proxy);
    config.proxy = config.proxy.trimmed();

    const QString online = ini.value(QStringLiteral("Network"), QStringLiteral("Online")).trimmed().toLower();
    if (online == QLatin1String("on"))
        config.online = OnlineMode::On;
    else if (online == QLatin1String("off"))
        config.online = OnlineMode::Off;
    return config;
}
