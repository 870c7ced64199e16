#include "mainwindow/TMainForm.h"
#include "platform/SystemServices.h"
#include "platform/UiThreadSeams.h"
#include "startup/AbnormalEnd.h"
#include "startup/KelvoraApplication.h"
#include "session/ProgramLifetime.h"
#include "startup/Shell.h"
#include "startup/SingleInstance.h"
#include "startup/TerminationSignals.h"

#include <QTimer>

int main(int argc, char* argv[])
{
    KelvoraApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skarnel-Manager v3.0"));

    // A second start raises the running window and ends without a word.
    SingleInstance instance;
    if (!instance.acquire())
        return 0;

    SystemServices system;
    // The window's own thread waits in these; its close ends those waits.
    UiThreadSeams uiThread(system.services().http, system.services().dialogs, system.services().clock);
    Services services = uiThread.wrap(system.services());
    QtDialogs& dialogs = system.dialogs();
    application.setErrorDialogs(&dialogs);

    ProgramLifetime lifetime;
    // Queued, so that an end before the event loop runs is not lost and one
    // inside a handler lets the handler finish first.
    lifetime.onEnd = [](int exitCode) {
        QTimer::singleShot(0, qApp, [exitCode] { QCoreApplication::exit(exitCode); });
    };
    Shell shell(services, lifetime, [&instance] { instance.release(); }, &uiThread);
    shell.listenForSecondStarts(instance);

    // Made after the shell, so that it is gone before the shell is: no end
    // after main() reaches parts that no longer exist.
    AbnormalEnd abnormalEnd([&shell] { return shell.secureAtAbnormalEnd(); }, [&instance] { instance.release(); });
    abnormalEnd.installHandlers();
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::arrived,
                     [&abnormalEnd](int signalNumber) { abnormalEnd.endBySignal(signalNumber); });
    terminationSignals.install();

    shell.start();
    abnormalEnd.installExitHook();
    if (shell.mainForm())
        dialogs.setParentWindow(shell.mainForm());
    if (lifetime.ended())
        return lifetime.exitCode();
    return application.exec();
}
