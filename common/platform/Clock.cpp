/*
 * Pauses the system clock in a local event loop that a single-shot timer ends.
 */
#include "platform/Clock.h"

#include <QEventLoop>
#include <QTimer>

void SystemClock::pause(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
