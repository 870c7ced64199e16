#include "update.h"

#include "net/QtHttpClient.h"
#include "platform/Services.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skarnel-Manager UPDATER"));

    const ProgramFolder folder = ProgramFolder::ofRunningProgram();
    const BuildConfig config = BuildConfig::load(folder.path(QLatin1String(BuildConfig::FileName)));
    QtDialogs dialogs;
    SystemDesktop desktop;
    SystemClock clock;
    SystemRandom random;
    SystemOnlineProbe systemProbe;
    ConfiguredOnlineProbe online(config.online, systemProbe);
    QtHttpClient http;
    Services services{dialogs, desktop, clock, random, online, http, folder, config};

    TFrmUpdate window(services);
    dialogs.setParentWindow(&window);
    if (!window.FormCreate())
        return 1;
    window.show();
    return application.exec();
}
