#pragma once

#include "config/BuildConfig.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/HttpClient.h"
#include "platform/HttpClientFactory.h"
#include "platform/OnlineProbe.h"
#include "platform/ProgramFolder.h"
#include "platform/Random.h"

// Everything a program does to the world outside its own memory. Created once
// in main() (or by a test with its scripted forms) and handed down.
struct Services {
    Dialogs& dialogs;
    Desktop& desktop;
    Clock& clock;
    Random& random;
    OnlineProbe& online; // already answers the [Network] Online override
    HttpClient& http;                // for the user-interface thread
    HttpClientFactory& httpClients;  // a worker thread makes its own client here
    ProgramFolder folder;
    BuildConfig config;
};
