#include "mainform.h"

#include "net/QtHttpClient.h"
#include "platform/Services.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("patcher"));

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

    TmainForm window(services);
    dialogs.setParentWindow(&window);
    window.FormCreate();
    window.show();
    return application.exec();
}
