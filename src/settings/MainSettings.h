#pragma once

#include "platform/Services.h"
#include "settings/SettingsFile.h"
#include "util/FileError.h"

#include <QSet>

#include <QString>

class LogBook;

// The main program's access to settings.ini: every read and write goes
// through these four operations. A failure beeps, shows the German error
// dialog and, once the main window's log book exists, writes a red log line;
// during the splash there is no log book and only the dialog is shown.
// Unless the file is simply missing, the dialog and the line name the cause
// (a folder in its place, a write-protected file, a read-only or full drive),
// and each cause is reported once: the five writes at close into a
// write-protected file give one box, not five.
class MainSettings {
public:
    // The version text this program records as installed.
    static constexpr const char* ProgramVersion = "v3.120114";

    explicit MainSettings(const Services& services, LogBook* logBook = nullptr);

    // The log book of the main window, once it exists (null before).
    void setLogBook(LogBook* logBook) { logBook_ = logBook; }

    bool SettingsFileExists() const;
    // The value, or the empty text when the key or the whole file is missing.
    QString ReadSetting(const QString& section, const QString& key);
    // Writes into the existing file only: a write never creates it. True when written.
    bool WriteSetting(const QString& section, const QString& key, const QString& value);
    // Writes the five entries with their first-start defaults, in the file's
    // order, creating the file when it is missing. True when written.
    bool RecreateSettingsFile();

private:
    void reportReadFailure();
    void reportWriteFailure();
    void report(FileAction action, const QString& dialogText, const QString& lineText);

    Dialogs& dialogs_;
    Desktop& desktop_;
    Clock& clock_;
    SettingsFile file_;
    LogBook* logBook_;
    QSet<int> reportedReads_;
    QSet<int> reportedWrites_;
};
