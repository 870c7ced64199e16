#include "log/LogBook.h"
#include "net/QtHttpClient.h"
#include "platform/Services.h"

#include <QApplication>
#include <QMainWindow>
#include <QTextEdit>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skarnel-Manager v3.0"));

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

    LogBook logBook(services.clock);
    QMainWindow window;
    window.setWindowTitle(QApplication::applicationName());
    auto* view = new QTextEdit(&window);
    view->setObjectName(QStringLiteral("RichEditLOGBUCH"));
    view->setReadOnly(true);
    for (const LogBook::Line& line : logBook.lines())
        view->append(line.text);
    window.setCentralWidget(view);
    window.resize(1497, 882);
    dialogs.setParentWindow(&window);
    window.show();
    return application.exec();
}
