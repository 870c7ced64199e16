#include "AmethystKamri.h"
#include "WindowPauseClock.h"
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
    applyAmethystKamriLook();

    SystemServices system;
    // The system's seams, with pauses that keep the window movable.
    WindowPauseClock clock;
    const Services& base = system.services();
    Services services{base.dialogs, base.desktop,     clock,       base.random, base.online,
                      base.http,    base.httpClients, base.folder, base.config};
    QtDialogs& dialogs = system.dialogs();

    TFrmUpdate window(services);
    dialogs.setParentWindow(&window);
    if (!window.FormCreate())
        return 1;
    window.show();
    return application.exec();
}
