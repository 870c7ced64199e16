#include "update.h"

#include "platform/GermanQtTexts.h"
#include "platform/SystemServices.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skarnel-Manager UPDATER"));
    // The updater speaks German only, its boxes too.
    const GermanQtTexts german;

    SystemServices system;
    Services& services = system.services();
    QtDialogs& dialogs = system.dialogs();

    TFrmUpdate window(services);
    dialogs.setParentWindow(&window);
    if (!window.FormCreate())
        return 1;
    window.show();
    return application.exec();
}
