#pragma once

#include "platform/CancelToken.h"
#include "platform/Clock.h"

// A clock whose pauses can end early, once a token is cancelled from any
// thread (an answer has arrived, the window closes).
class EndablePauses {
public:
    virtual ~EndablePauses() = default;
    virtual void pauseUntil(int milliseconds, const CancelToken& done) = 0;
};

// Pauses on the clock until `done` is cancelled or the time is up: a wait for
// an answer with a time limit. A clock that cannot end a pause early (the
// tests' clock, which does not wait really) takes the whole pause.
void pauseUntil(Clock& clock, int milliseconds, const CancelToken& done);

// The system's clock, with pauses that end early.
class EndableSystemClock final : public Clock, public EndablePauses {
public:
    QDateTime now() override { return QDateTime::currentDateTime(); }
    void pause(int milliseconds) override { pauseUntil(milliseconds, CancelToken()); }
    void pauseUntil(int milliseconds, const CancelToken& done) override;
};
