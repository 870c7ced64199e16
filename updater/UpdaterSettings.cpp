/*
 * Gives the updater read and write access to its settings file, with its own way of failing for
 * each. A read that yields no value beeps, writes a German error line to the updater's log, pauses
 * three seconds, marks the end as requested and calls the end callback. A failed write beeps and
 * shows an error box.
 */
#include "UpdaterSettings.h"

UpdaterSettings::UpdaterSettings(const Services& services, LogLine updateLog, EndUpdater endUpdater)
    : dialogs_(services.dialogs), desktop_(services.desktop), clock_(services.clock), file_(services.folder),
      updateLog_(std::move(updateLog)), endUpdater_(std::move(endUpdater))
{
}

bool UpdaterSettings::checkForINI() const
{
    return file_.exists();
}

QString UpdaterSettings::readINI(const QString& section, const QString& ident)
{
    const std::optional<QString> value = file_.read(section, ident);
    if (value)
        return *value;

    desktop_.beep();
    if (updateLog_)
        updateLog_(QStringLiteral(
            "FEHLER beim Abfragen aus der Konfigurationsdatei \"settings.ini\" ! Beende den Updater in 3 Sekunden..."));
    clock_.pause(3000);
    // Set before the end callback runs, so any caller checking endRequested() afterwards knows the
    // empty text returned below is not a real value.
    endRequested_ = true;
    if (endUpdater_)
        endUpdater_();
    return QString();
}

bool UpdaterSettings::WriteNewVersionToIni(const QString& section, const QString& ident, const QString& value)
{
    // Returns false rather than ending, so the caller decides whether to continue.
    if (file_.write(section, ident, value))
        return true;
    desktop_.beep();
    dialogs_.error(QStringLiteral("FEHLER beim schreiben in die Konfigurationsdatei !"));
    return false;
}
