#pragma once

#include "net/QtHttpClient.h"
#include "platform/Services.h"

// The real world as the three programs meet it: the program folder they were
// started from, its build configuration, real dialogs, clock, randomness, the
// system's online state (after the [Network] Online override) and HTTP.
// Each program's main() makes one and hands services() down.
class SystemServices {
public:
    SystemServices()
        : folder_(ProgramFolder::ofRunningProgram()),
          config_(BuildConfig::load(folder_.path(QLatin1String(BuildConfig::FileName)))),
          online_(config_.online, systemProbe_),
          services_{dialogs_, desktop_, clock_, random_, online_, http_, folder_, config_}
    {
    }
    SystemServices(const SystemServices&) = delete;
    SystemServices& operator=(const SystemServices&) = delete;

    Services& services() { return services_; }
    QtDialogs& dialogs() { return dialogs_; }

private:
    ProgramFolder folder_;
    BuildConfig config_;
    QtDialogs dialogs_;
    SystemDesktop desktop_;
    SystemClock clock_;
    SystemRandom random_;
    SystemOnlineProbe systemProbe_;
    ConfiguredOnlineProbe online_;
    QtHttpClient http_;
    Services services_;
};
