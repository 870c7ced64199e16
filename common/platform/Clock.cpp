#include "platform/Clock.h"

#include <QEventLoop>
#include <QTimer>

void SystemClock::pause(int milliseconds)
{
    pauseUntil(milliseconds, CancelToken());
}

void SystemClock::pauseUntil(int milliseconds, const CancelToken& done)
{
    if (milliseconds <= 0 || done.isCancelled())
        return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    // The news comes from another thread: it is handed to this loop.
    const CancelToken::Watch ended =
        done.watch([&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
