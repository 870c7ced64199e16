#pragma once

#include "platform/Services.h"
#include "settings/SettingsFile.h"

#include <QString>

#include <functional>

// The updater's access to the settings.ini beside it, under the updater's own
// names. The updater writes to its own log (not the main program's log book)
// and, when the installed version cannot be read, has to end: both go through
// the callbacks its window hands in.
class UpdaterSettings {
public:
    using LogLine = std::function<void(const QString& message)>;
    using EndUpdater = std::function<void()>;

    UpdaterSettings(const Services& services, LogLine updateLog, EndUpdater endUpdater);

    bool checkForINI() const;
    // The value, or the empty text. Without settings.ini the updater says so
    // in its log, waits three seconds and ends (see endRequested()).
    QString readINI(const QString& section, const QString& ident);
    // Writes into the existing file only; a failure is shown and the update
    // goes on. True when written.
    bool WriteNewVersionToIni(const QString& section, const QString& ident, const QString& value);

    // True once readINI has ended the updater; no later step may run.
    bool endRequested() const { return endRequested_; }

private:
    Dialogs& dialogs_;
    Desktop& desktop_;
    Clock& clock_;
    SettingsFile file_;
    LogLine updateLog_;
    EndUpdater endUpdater_;
    bool endRequested_ = false;
};
