#pragma once

#include <QDateTime>

// Time as the program sees it: the current moment and the pauses of the
// splash, the lookups and the updater.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() = 0;
    // Waits; windows keep painting, user input waits until the pause is over.
    virtual void pause(int milliseconds) = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() override { return QDateTime::currentDateTime(); }
    void pause(int milliseconds) override;
};
