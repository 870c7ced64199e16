#pragma once

#include <QRandomGenerator>

// The program's random numbers (splash increments and pauses, chart colours).
class Random {
public:
    virtual ~Random() = default;
    virtual void seed(quint32 value) = 0;
    // A uniform whole number from 0 to bound - 1.
    virtual int bounded(int bound) = 0;
};

class SystemRandom final : public Random {
public:
    void seed(quint32 value) override { generator_.seed(value); }
    int bounded(int bound) override { return bound <= 0 ? 0 : int(generator_.bounded(quint32(bound))); }

private:
    QRandomGenerator generator_;
};
