/*
 * Compares the installed and published version texts and, when they differ, logs a line, beeps and
 * asks the user; a Yes starts the updater and then runs the close callback.
 */
#include "startup/UpdateOffer.h"

#include "log/LogBook.h"
#include "session/AppContext.h"
#include "session/StartupState.h"

namespace {

QString executableName(const QString& name)
{
#ifdef Q_OS_WIN
    return name + QStringLiteral(".exe");
#else
    return name;
#endif
}

} // namespace

void UpdateOffer::offerUpdate()
{
    // Texts that differ only in case, e.g. "3.0a" and "3.0A", give no offer and no log line.
    if (QString::compare(state_.LocalVersion, state_.OnlineVersion, Qt::CaseInsensitive) == 0)
        return;
    const bool german = context_.german();
    context_.log.AppendLogLine(german ? QStringLiteral("Es ist eine Aktualisierung verfügbar !")
                                      : QStringLiteral("There´s an available update !"),
                               LogColour::Green);
    context_.services.desktop.beep();
    const QString question =
        german ? QStringLiteral("Es ist eine Aktualisierung verfügbar. Möchten Sie diese jetzt \n\rinstallieren ?")
               : QStringLiteral("There´s an update available ! Do you want to install the update now ?");
    if (!context_.services.dialogs.askYesNo(QStringLiteral("Skarnel-Manager v3.0"), question, Dialogs::Icon::Question,
                                            true))
        return;
    // The updater starts before the window closes; on Windows its name gains ".exe", elsewhere it
    // is used bare.
    context_.services.desktop.startDetached(context_.services.folder.path(executableName(QStringLiteral("updater"))), {});
    closeWindow_();
}
