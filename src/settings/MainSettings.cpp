#include "settings/MainSettings.h"

#include "log/LogBook.h"
#include "util/DateTimeText.h"

MainSettings::MainSettings(const Services& services, LogBook* logBook)
    : dialogs_(services.dialogs), desktop_(services.desktop), clock_(services.clock), file_(services.folder),
      logBook_(logBook)
{
}

bool MainSettings::SettingsFileExists() const
{
    return file_.exists();
}

QString MainSettings::ReadSetting(const QString& section, const QString& key)
{
    const std::optional<QString> value = file_.read(section, key);
    if (!value) {
        reportReadFailure();
        return QString();
    }
    return *value;
}

bool MainSettings::WriteSetting(const QString& section, const QString& key, const QString& value)
{
    if (file_.write(section, key, value))
        return true;
    reportWriteFailure();
    return false;
}

bool MainSettings::RecreateSettingsFile()
{
    const QList<SettingsFile::Entry> defaults{
        {QStringLiteral("SkinFile"), QStringLiteral("LastUsed"), QStringLiteral("0")},
        {QStringLiteral("Language"), QStringLiteral("LastUsed"), QStringLiteral("German")},
        {QStringLiteral("Usage-Stats"), QStringLiteral("program starts"), QStringLiteral("0")},
        {QStringLiteral("Kelvora-Version"), QStringLiteral("Version"), QLatin1String(ProgramVersion)},
        {QStringLiteral("Updated"), QStringLiteral("LastUpdated"), DateTimeText::shortDateLongTime(clock_.now())},
    };
    if (file_.write(defaults, SettingsFile::Creation::CreateIfMissing))
        return true;
    // A folder that takes no new file, or a read-only settings.ini, must not
    // pass for a fresh configuration.
    reportWriteFailure();
    return false;
}

void MainSettings::reportReadFailure()
{
    desktop_.beep();
    dialogs_.error(QStringLiteral("FEHLER beim Abfragen aus der Konfigurationsdatei !"));
    if (logBook_)
        logBook_->AppendLogLine(QStringLiteral("FEHLER beim Abfragen aus der Konfigurationsdatei \"settings.ini\" !"),
                                LogColour::Red);
}

void MainSettings::reportWriteFailure()
{
    desktop_.beep();
    dialogs_.error(QStringLiteral("FEHLER beim schreiben in die Konfigurationsdatei !"));
    if (logBook_)
        logBook_->AppendLogLine(QStringLiteral("FEHLER beim schreiben in die Konfigurationsdatei \"settings.ini\" !"),
                                LogColour::Red);
}
