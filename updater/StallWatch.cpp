/*
 * A timer checks, every quarter of the stall time clamped to 10 to 1000 ms (60000 gives 1000),
 * whether the last noteProgress (or construction) lies stallMs back, and then cancels the token
 * once.
 */
#include "StallWatch.h"

#include <algorithm>

StallWatch::StallWatch(CancelToken token, int stallMs, QObject* parent)
    : QObject(parent), token_(std::move(token)), stallMs_(stallMs)
{
    clock_.start();
    timer_.setInterval(std::clamp(stallMs_ / 4, 10, 1000));
    connect(&timer_, &QTimer::timeout, this, &StallWatch::look);
    timer_.start();
}

void StallWatch::noteProgress()
{
    lastProgressMs_ = clock_.elapsed();
}

void StallWatch::look()
{
    if (fired_ || clock_.elapsed() - lastProgressMs_ < stallMs_)
        return;
    fired_ = true;
    timer_.stop();
    token_.cancel();
}
