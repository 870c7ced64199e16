#pragma once

#include "net/CurlHttpClient.h"
#include "net/CurlHttpClientFactory.h"
#include "platform/ClockWait.h"
#include "platform/Services.h"

#include <QCoreApplication>

// The real world as the three programs meet it: the program folder they were
// started from, its build configuration, real dialogs, clock, randomness, the
// system's online state (after the [Network] Online override) and HTTP
// (one client for the user-interface thread, a factory for workers).
// Each program's main() makes one and hands services() down.
class SystemServices {
public:
    SystemServices()
        : folder_(ProgramFolder::ofRunningProgram()),
          config_(BuildConfig::load(folder_.path(QLatin1String(BuildConfig::FileName)))),
          online_(config_.online, systemProbe_),
          http_(HttpSettings::from(config_)),
          httpClients_(HttpSettings::from(config_)),
          services_{dialogs_, desktop_, clock_, random_, online_, http_, httpClients_, folder_, config_}
    {
        // Workers still downloading when the event loop ends give up at once,
        // so the program's end never waits on a slow server.
        if (QCoreApplication* application = QCoreApplication::instance())
            QObject::connect(application, &QCoreApplication::aboutToQuit, &quitWatch_, [this] { httpClients_.stopAll(); });
    }
    ~SystemServices() { httpClients_.stopAll(); }
    SystemServices(const SystemServices&) = delete;
    SystemServices& operator=(const SystemServices&) = delete;

    Services& services() { return services_; }
    QtDialogs& dialogs() { return dialogs_; }

private:
    ProgramFolder folder_;
    BuildConfig config_;
    QtDialogs dialogs_;
    SystemDesktop desktop_;
    EndableSystemClock clock_;
    SystemRandom random_;
    SystemOnlineProbe systemProbe_;
    ConfiguredOnlineProbe online_;
    CurlHttpClient http_;
    CurlHttpClientFactory httpClients_;
    Services services_;
    QObject quitWatch_; // ends the connection to aboutToQuit with these services
};
