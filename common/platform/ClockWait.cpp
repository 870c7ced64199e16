#include "platform/ClockWait.h"

#include <QEventLoop>
#include <QTimer>

void pauseUntil(Clock& clock, int milliseconds, const CancelToken& done)
{
    if (done.isCancelled())
        return;
    if (auto* endable = dynamic_cast<EndablePauses*>(&clock))
        endable->pauseUntil(milliseconds, done);
    else
        clock.pause(milliseconds);
}

void EndableSystemClock::pauseUntil(int milliseconds, const CancelToken& done)
{
    if (milliseconds <= 0 || done.isCancelled())
        return;
    // Input is taken: the window disables what would start another operation
    // while it waits, and a close ends the pause.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    // The news comes from another thread: it is handed to this loop.
    const CancelToken::Watch ended =
        done.watch([&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
    loop.exec();
}
