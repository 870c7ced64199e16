/*
 * Starts the converter: German Qt texts, the system services, the main window with the dialogs as
 * its parent, the working copy prepared, then the event loop.
 */
#include "mainform.h"

#include "platform/GermanQtTexts.h"
#include "platform/SystemServices.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("patcher"));
    // The converter speaks German only, its file dialog and boxes too.
    const GermanQtTexts german;

    SystemServices system;
    Services& services = system.services();
    QtDialogs& dialogs = system.dialogs();

    TmainForm window(services);
    dialogs.setParentWindow(&window);
    // Called before show(), so the greeting box and the template copy come before the window
    // appears.
    window.FormCreate();
    window.show();
    return application.exec();
}
