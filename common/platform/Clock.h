#pragma once

#include <QDateTime>

// Time as the program sees it: the current moment and the pauses of the
// splash, the lookups and the updater.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() = 0;
    // Waits; windows keep painting and take input (the system's clock is
    // EndableSystemClock, in ClockWait.h).
    virtual void pause(int milliseconds) = 0;
};
