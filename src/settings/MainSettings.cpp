/*
 * Wraps SettingsFile so that every failed read or write beeps, shows the German error dialog and,
 * once a log book is set, logs a red line. The diagnosis of a failure looks at the file on disk,
 * and the causes already shown are kept per direction, read or write, so that a repeated cause
 * stays silent. A successful write or recreation forgets the write causes seen so far; the read
 * causes are never forgotten.
 */
#include "settings/MainSettings.h"

#include "log/LogBook.h"
#include "util/DateTimeText.h"

#include <QFileInfo>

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
    // A missing key and an unreadable file both arrive here as no value, and both are reported.
    if (!value) {
        reportReadFailure();
        return QString();
    }
    return *value;
}

bool MainSettings::WriteSetting(const QString& section, const QString& key, const QString& value)
{
    if (file_.write(section, key, value)) {
        // Forgetting the reported write causes lets the same cause be shown again after the file
        // has once been written, rather than being silenced for the whole session.
        reportedWrites_.clear();
        return true;
    }
    reportWriteFailure();
    return false;
}

bool MainSettings::RecreateSettingsFile()
{
    // The entries are listed in the order the file keeps them; the last one takes the clock's
    // present moment.
    const QList<SettingsFile::Entry> defaults{
        {QStringLiteral("SkinFile"), QStringLiteral("LastUsed"), QStringLiteral("0")},
        {QStringLiteral("Language"), QStringLiteral("LastUsed"), QStringLiteral("German")},
        {QStringLiteral("Usage-Stats"), QStringLiteral("program starts"), QStringLiteral("0")},
        {QStringLiteral("Kelvora-Version"), QStringLiteral("Version"), QLatin1String(ProgramVersion)},
        {QStringLiteral("Updated"), QStringLiteral("LastUpdated"), DateTimeText::shortDateLongTime(clock_.now())},
    };
    if (file_.write(defaults, SettingsFile::Creation::CreateIfMissing)) {
        reportedWrites_.clear();
        return true;
    }
    // A folder that takes no new file, or a read-only settings.ini, must not
    // pass for a fresh configuration.
    reportWriteFailure();
    return false;
}

void MainSettings::reportReadFailure()
{
    report(FileAction::Read, QStringLiteral("FEHLER beim Abfragen aus der Konfigurationsdatei !"),
           QStringLiteral("FEHLER beim Abfragen aus der Konfigurationsdatei \"settings.ini\" !"));
}

void MainSettings::reportWriteFailure()
{
    report(FileAction::Write, QStringLiteral("FEHLER beim schreiben in die Konfigurationsdatei !"),
           QStringLiteral("FEHLER beim schreiben in die Konfigurationsdatei \"settings.ini\" !"));
}

void MainSettings::report(FileAction action, const QString& dialogText, const QString& lineText)
{
    const QString path = file_.path();
    const QFileInfo info(path);
    FileFault fault = FileFault::Missing;
    // The checks go from the plainest cause to the most general: a folder in the file's place,
    // then a write without the owner's write bit, and only for an existing file the general
    // diagnosis. A path that does not exist keeps Missing.
    if (info.isDir())
        fault = FileFault::IsFolder;
    else if (info.exists() && action == FileAction::Write && !(info.permissions() & QFileDevice::WriteOwner))
        fault = FileFault::NoPermission; // the read-only mark, which stops every user
    else if (info.exists())
        fault = FileError::diagnose(path, action, 0);

    // The two sets are kept apart, so a read failure of one cause does not hide a later write
    // failure of the same cause.
    QSet<int>& reported = action == FileAction::Read ? reportedReads_ : reportedWrites_;
    // With a write-protected file, the first of five writes at close inserts NoPermission and
    // shows the box; the next four return here without a sound.
    if (reported.contains(int(fault)))
        return;
    reported.insert(int(fault));

    // A missing file is what the messages say by themselves.
    const QString cause = fault == FileFault::Missing ? QString() : FileError(path, action, fault).describe(true);
    desktop_.beep();
    dialogs_.error(cause.isEmpty() ? dialogText : dialogText + QStringLiteral("\n\r") + cause);
    if (logBook_)
        logBook_->AppendLogLine(cause.isEmpty() ? lineText : lineText + QLatin1Char(' ') + cause, LogColour::Red);
}
