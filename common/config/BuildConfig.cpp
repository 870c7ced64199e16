/*
 * Builds the program's configuration in two layers: defaults() fills the values with built-in
 * ones, and load() overlays whatever kelvora.ini supplies, then collects one German note for each
 * line it could not use. The TextKeys table ties each section and key name to a member pointer of
 * BuildConfig. load() reads text values through that table and unreadableLinesOf() checks key
 * names against the same table, so each text key is listed once. The mirror keys and the Online
 * setting are handled beside the table. Section and key names compare without regard to case.
 */
#include "config/BuildConfig.h"

#include "settings/IniFile.h"

#include <QFileInfo>

BuildConfig BuildConfig::defaults()
{
    // Members not set below keep their own defaults: tmdbApiKey, proxy and trailerAudioOutput stay
    // empty, and online stays Auto.
    BuildConfig config;
    config.updateServer = QStringLiteral("http://update.skarnel.de");
    // Exactly MirrorCount entries, so load() can overwrite ofdbMirrors[i] by index for each i
    // below MirrorCount without growing the list.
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

// One row of the table: a section and a key name, both compared without case, and the BuildConfig
// member that receives the key's text.
struct TextKey {
    const char* section;
    const char* key;
    QString BuildConfig::*value;
};

// Every text value of kelvora.ini and where it goes.
const TextKey TextKeys[] = {
    {"Servers", "UpdateServer", &BuildConfig::updateServer},
    {"Servers", "ImdbDataService", &BuildConfig::imdbDataService},
    {"Servers", "RottenTomatoesApi", &BuildConfig::rottenTomatoesApi},
    {"Servers", "TmdbApi", &BuildConfig::tmdbApi},
    {"Servers", "TmdbImages", &BuildConfig::tmdbImages},
    {"Servers", "WikidataApi", &BuildConfig::wikidataApi},
    {"Servers", "WikipediaDe", &BuildConfig::wikipediaDe},
    {"Servers", "WikipediaEn", &BuildConfig::wikipediaEn},
    {"Servers", "ImageSearch", &BuildConfig::imageSearch},
    {"Servers", "VideoSearch", &BuildConfig::videoSearch},
    {"Servers", "CinemaNewsSite", &BuildConfig::cinemaNewsSite},
    {"Servers", "ChartsSite", &BuildConfig::chartsSite},
    {"Contact", "HomePage", &BuildConfig::homePage},
    {"Contact", "SupportAddress", &BuildConfig::supportAddress},
    {"Keys", "RottenTomatoesKey", &BuildConfig::rottenTomatoesKey},
    {"Keys", "TmdbApiKey", &BuildConfig::tmdbApiKey},
    {"Keys", "AddressPassphrase", &BuildConfig::addressPassphrase},
    {"Keys", "DatabasePassphrase", &BuildConfig::databasePassphrase},
    {"Trailer", "AudioOutput", &BuildConfig::trailerAudioOutput},
    {"Network", "Proxy", &BuildConfig::proxy},
};

// One-based in the file: index 0 gives OfdbMirror1 and index 5 gives OfdbMirror6 when MirrorCount
// is 6.
QString mirrorKey(int index)
{
    return QStringLiteral("OfdbMirror%1").arg(index + 1);
}

bool sameName(const QString& name, const QString& known)
{
    return name.compare(known, Qt::CaseInsensitive) == 0;
}

// A section counts as known when any table row names it; every section that has mirror or Online
// keys also appears in the table, so those keys need no separate section check.
bool knownSection(const QString& section)
{
    for (const TextKey& key : TextKeys)
        if (sameName(section, QLatin1String(key.section)))
            return true;
    return false;
}

// Besides the table rows, [Servers] also accepts OfdbMirror1 up to OfdbMirror<MirrorCount>, and
// [Network] also accepts Online.
bool knownKey(const QString& section, const QString& key)
{
    for (const TextKey& known : TextKeys)
        if (sameName(section, QLatin1String(known.section)) && sameName(key, QLatin1String(known.key)))
            return true;
    if (sameName(section, QStringLiteral("Servers")))
        for (int i = 0; i < BuildConfig::MirrorCount; ++i)
            if (sameName(key, mirrorKey(i)))
                return true;
    return sameName(section, QStringLiteral("Network")) && sameName(key, QStringLiteral("Online"));
}

// Each line that is no section, no key of the program, no comment and not blank.
QStringList unreadableLinesOf(const IniFile& ini)
{
    QStringList notes;
    // Turns the zero-based index into the line number a user sees, e.g. index 4 is reported as
    // Zeile 5; only the number and a fixed reason go into the note.
    const auto note = [&notes](qsizetype index, const QString& what) {
        notes << QStringLiteral("kelvora.ini, Zeile %1 %2 und wird übergangen.").arg(index + 1).arg(what);
    };
    QString section;
    // Carries over from one section header to the next, so the keys under an unknown section
    // produce no further notes after the one at its header.
    bool sectionKnown = false;
    for (qsizetype i = 0; i < ini.lines().size(); ++i) {
        const QString line = ini.lines().at(i).trimmed();
        IniFile::KeyLine key;
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        // Headers are tested before key lines, and a header updates the current section even when
        // it is unknown.
        if (IniFile::sectionName(line, &section)) {
            sectionKnown = knownSection(section);
            if (!sectionKnown)
                note(i, QStringLiteral("nennt einen Abschnitt, den das Programm nicht kennt,"));
        } else if (!IniFile::keyLine(line, &key)) {
            note(i, QStringLiteral("ist weder ein Abschnitt [Name] noch ein Eintrag Schlüssel=Wert"));
        } else if (section.isEmpty()) {
            note(i, QStringLiteral("steht vor dem ersten Abschnitt"));
        } else if (sectionKnown && !knownKey(section, key.key)) {
            note(i, QStringLiteral("nennt im Abschnitt [%1] keinen Schlüssel, den das Programm kennt,").arg(section));
        } else if (sectionKnown && sameName(section, QStringLiteral("Network")) && sameName(key.key, QStringLiteral("Online"))
                   && !QStringList{QStringLiteral("auto"), QStringLiteral("on"), QStringLiteral("off"), QString()}
                           .contains(key.value.toLower())) {
            note(i, QStringLiteral("gibt für Online weder auto noch on noch off an"));
        }
    }
    return notes;
}

} // namespace

BuildConfig BuildConfig::load(const QString& iniFilePath)
{
    // Without a file the defaults stand and unreadableLines stays empty.
    BuildConfig config = defaults();
    if (!QFileInfo::exists(iniFilePath))
        return config;
    bool read = false;
    const IniFile ini = IniFile::read(iniFilePath, &read);
    // A file that exists but cannot be read yields one note and the plain defaults; no line is
    // checked.
    if (!read) {
        config.unreadableLines << QStringLiteral("kelvora.ini kann nicht gelesen werden; es gelten die eingebauten Werte.");
        return config;
    }

    // Only keys the file contains replace a default, with whatever text value() returns for them.
    for (const TextKey& key : TextKeys)
        if (ini.contains(QLatin1String(key.section), QLatin1String(key.key)))
            config.*key.value = ini.value(QLatin1String(key.section), QLatin1String(key.key));
    for (int i = 0; i < MirrorCount; ++i)
        if (ini.contains(QStringLiteral("Servers"), mirrorKey(i)))
            config.ofdbMirrors[i] = ini.value(QStringLiteral("Servers"), mirrorKey(i));
    // Surrounding blanks are dropped, so a value made only of spaces becomes empty.
    config.proxy = config.proxy.trimmed();

    // Trimmed and lower-cased, so " OFF " selects Off; a missing key or any other word leaves
    // Auto, and unreadableLinesOf reports the other word.
    const QString online = ini.value(QStringLiteral("Network"), QStringLiteral("Online")).trimmed().toLower();
    if (online == QLatin1String("on"))
        config.online = OnlineMode::On;
    else if (online == QLatin1String("off"))
        config.online = OnlineMode::Off;
    config.unreadableLines = unreadableLinesOf(ini);
    return config;
}
