#pragma once

#include <QString>

struct Services;

// What the start-up finds out and the main window reads later: whether an
// internet connection exists, and the installed and published version texts.
struct StartupState {
    bool OnlineFlag = false;
    // The user turned the online switch to "Aus": nothing goes online, with
    // or without a connection, until he turns it on again.
    bool OnlineSwitchedOff = false;
    QString LocalVersion;
    QString OnlineVersion;
};

// True when the system reports an internet connection (or kelvora.ini's
// [Network] Online forces the answer).
bool IsOnline(Services& services);
// OnlineFlag := IsOnline, unless the user switched the program offline.
void RefreshOnlineState(Services& services, StartupState& state);
