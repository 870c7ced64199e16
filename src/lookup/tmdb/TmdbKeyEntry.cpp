/*
 * Makes sure a TMDb key is set before a TMDb request, asking the user through a text dialog when
 * the configuration has none. An entered key is trimmed, checked by isWellFormed, put into the
 * configuration in use, and then written to the ini file by store. Cancelling, an empty entry and
 * a malformed key each end with false after a red log line; a malformed key also beeps and shows
 * an error box. No message contains the key itself.
 */
#include "lookup/tmdb/TmdbKeyEntry.h"

#include "log/LogBook.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Upper bound in characters; a longer entry counts as malformed whatever its characters.
constexpr int LongestKey = 4096;

} // namespace

TmdbKeyEntry::TmdbKeyEntry(const AppContext& context) : context_(context) {}

QString TmdbKeyEntry::inLanguage(const QString& german, const QString& english) const
{
    return context_.german() ? german : english;
}

bool TmdbKeyEntry::isWellFormed(const QString& key)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9._-]+$"));
    return key.size() <= LongestKey && allowed.match(key).hasMatch();
}

bool TmdbKeyEntry::ensureKey()
{
    // A key already set, from the file or from an earlier entry, is used without asking.
    if (!context_.services.config.tmdbApiKey.isEmpty())
        return true;

    const std::optional<QString> typed = context_.services.dialogs.askText(
        inLanguage(QStringLiteral("TMDb API-Schlüssel"), QStringLiteral("TMDb API key")),
        inLanguage(QStringLiteral("Für TMDb brauchst du einen eigenen, kostenlosen API-Schlüssel. Du bekommst ihn "
                                  "nach der Anmeldung auf www.themoviedb.org unter Einstellungen > API."),
                   QStringLiteral("TMDb needs your own free API key. You get it on www.themoviedb.org after "
                                  "signing in, under Settings > API.")));
    // A cancelled dialog is treated like an empty entry.
    const QString key = typed.value_or(QString()).trimmed();
    if (key.isEmpty()) {
        context_.log.AppendLogLine(inLanguage(QStringLiteral("Kein TMDb API-Schlüssel eingegeben."),
                                              QStringLiteral("No TMDb API key entered.")),
                                   LogColour::Red);
        return false;
    }
    if (!isWellFormed(key)) {
        // The text describes the allowed characters and never repeats what was typed.
        const QString refused = inLanguage(
            QStringLiteral("Das ist kein TMDb API-Schlüssel: Er besteht nur aus Buchstaben, Ziffern, \".\", \"-\" "
                           "und \"_\". Bitte den Schlüssel von der API-Seite deines TMDb-Kontos kopieren."),
            QStringLiteral("That is no TMDb API key: it consists of letters, digits, \".\", \"-\" and \"_\" only. "
                           "Please copy the key from the API page of your TMDb account."));
        context_.log.AppendLogLine(refused, LogColour::Red);
        context_.services.desktop.beep();
        context_.services.dialogs.error(refused);
        return false;
    }
    // Used from now on, even when the file cannot take it.
    context_.services.config.tmdbApiKey = key;
    // store only reports failure to the user; ensureKey returns true either way, because the key
    // is already in the configuration.
    store(key);
    return true;
}

void TmdbKeyEntry::store(const QString& key)
{
    // The file lives in the services' folder under BuildConfig's file name.
    const QString path = context_.services.folder.path(QString::fromLatin1(BuildConfig::FileName));
    bool readable = true;
    // read fills in the other lines of the file so that write keeps them; readable tells a damaged
    // file apart from a missing one.
    IniFile ini = IniFile::read(path, &readable);
    // A file that is there but unreadable is never written over.
    bool stored = false;
    // A missing file may be created from scratch; an existing file that could not be read leaves
    // stored false.
    if (readable || !QFileInfo::exists(path)) {
        ini.setValue(QStringLiteral("Keys"), QStringLiteral("TmdbApiKey"), key);
        stored = ini.write(path);
    }
    if (stored) {
        context_.log.AppendLogLine(inLanguage(QStringLiteral("TMDb API-Schlüssel in kelvora.ini gespeichert."),
                                              QStringLiteral("TMDb API key stored in kelvora.ini.")),
                                   LogColour::Green);
        return;
    }
    // The path is shown with the platform's separators so the user can find the file.
    const QString notStored =
        inLanguage(QStringLiteral("Der TMDb API-Schlüssel konnte nicht in %1 gespeichert werden; er gilt nur bis "
                                  "zum Ende des Programms."),
                   QStringLiteral("The TMDb API key could not be stored in %1; it holds only until the program "
                                  "ends."))
            .arg(QDir::toNativeSeparators(path));
    context_.log.AppendLogLine(notStored, LogColour::Red);
    context_.services.dialogs.error(notStored);
}
