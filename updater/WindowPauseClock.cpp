#include "WindowPauseClock.h"

#include <QEventLoop>
#include <QTimer>

void WindowPauseClock::pause(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    // Unlike the main program's pauses, input is not held back: the window
    // has nothing to click that could start a second step, and closing it
    // during a pause ends the run (UpdateRun checks for that).
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::AllEvents);
}
