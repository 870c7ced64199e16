#pragma once

#include "platform/Clock.h"

// The updater's clock. Its pauses (the start delay, the wait before the
// window closes) keep the whole window alive: it paints, can be moved and
// its log scrolled, and the run goes on when the pause is over.
class WindowPauseClock final : public Clock {
public:
    QDateTime now() override { return QDateTime::currentDateTime(); }
    void pause(int milliseconds) override;
};
