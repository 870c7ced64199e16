#pragma once

#include "platform/CancelToken.h"

#include <QDateTime>

// Time as the program sees it: the current moment and the pauses of the
// splash, the lookups and the updater.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() = 0;
    // Waits; windows keep painting, user input waits until the pause is over.
    virtual void pause(int milliseconds) = 0;
    // The same pause, ended early once `done` is cancelled (from any thread):
    // a wait for an answer with a time limit. A clock that does not wait
    // really (the tests') simply takes the whole pause.
    virtual void pauseUntil(int milliseconds, const CancelToken& done)
    {
        if (!done.isCancelled())
            pause(milliseconds);
    }
};

class SystemClock final : public Clock {
public:
    QDateTime now() override { return QDateTime::currentDateTime(); }
    void pause(int milliseconds) override;
    void pauseUntil(int milliseconds, const CancelToken& done) override;
};
