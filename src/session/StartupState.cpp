/*
 * Asks the platform's online service about a connection and folds the user's offline switch into
 * OnlineFlag.
 */
#include "session/StartupState.h"

#include "platform/Services.h"

bool IsOnline(Services& services)
{
    return services.online.isOnline();
}

void RefreshOnlineState(Services& services, StartupState& state)
{
    // The switch is tested first, so a program switched offline never asks the online service at
    // all.
    state.OnlineFlag = !state.OnlineSwitchedOff && IsOnline(services);
}
