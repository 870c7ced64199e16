#pragma once

#include <QList>
#include <QString>

#include <functional>

class Dialogs;
class WaitControls;

// Every handler of the main window runs through this. While one runs, it may
// wait (a request, a pause, a box) with the event loop turning, and so the
// window is busy from the handler's entry to its exit:
// - an operation (what the user's click, key or chosen entry starts) that
//   reaches the window from inside a wait of the running handler (a
//   shortcut, a click queued before the controls went off) is not started;
//   one that the running handler itself sets off (a page change) runs;
// - a step (the clock, the cancel of a lookup, the close button, a page
//   change) runs at once;
// - what must not change things under the running handler (the connection
//   check, the update offer, a worker's box) is put off until it has ended,
//   and then runs, in the order it came, once per key.
// From the first wait of a handler on (the moment input can reach the window
// again), the controls that would start another operation are off, until the
// handler has ended; until then nothing could reach them, and so what the
// handler itself switches on or off before it waits stays as it set it. A
// close during a handler ends its waits elsewhere and runs once the handlers
// have unwound. Whatever escapes a handler reaches the general
// error dialog.
class HandlerGuard {
public:
    using Handler = std::function<void()>;

    explicit HandlerGuard(Dialogs& dialogs) : dialogs_(dialogs) {}
    HandlerGuard(const HandlerGuard&) = delete;
    HandlerGuard& operator=(const HandlerGuard&) = delete;

    // The controls a wait turns off; none until set.
    void setWaitControls(WaitControls* controls) { controls_ = controls; }
    // A request or a pause starts and ends waiting on the window's thread.
    void waitStarted();
    void waitEnded();

    // True when the handler ran to its end; false when it failed or was not started.
    bool operation(const Handler& handler);
    bool step(const Handler& handler);
    // Runs the handler now when no handler runs, else once the running one
    // has ended. A later handler of the same key replaces one still waiting;
    // an empty key never does.
    void whenFree(const QString& key, Handler handler);
    void whenFree(Handler handler) { whenFree(QString(), std::move(handler)); }

    bool busy() const { return depth_ > 0; }

    // The window is asked to close: while a handler runs, the close is put
    // off (true), and `closeAgain` runs as soon as the handlers have
    // unwound; what else was put off is dropped.
    bool putOffClose(Handler closeAgain);
    bool closePutOff() const { return static_cast<bool>(closeAgain_); }
    // The window closes now: nothing put off runs any more.
    void closing();

    // The guards handed to the parts that connect their own controls.
    std::function<bool(const Handler&)> operations();
    std::function<bool(const Handler&)> steps();
    std::function<bool(const Handler&)> whenFreeGuard();

private:
    bool run(const Handler& handler);
    void releaseControls();
    bool insideAWait() const;
    void afterUnwinding();

    struct PutOff {
        QString key;
        Handler handler;
    };

    Dialogs& dialogs_;
    WaitControls* controls_ = nullptr;
    bool holding_ = false; // the controls are off for the running handler's wait
    int depth_ = 0;        // handlers running, a later one inside the waits of an earlier
    int outerLoopLevel_ = 0; // event loops running when the outermost handler started
    QList<PutOff> putOff_;
    Handler closeAgain_;
    bool closing_ = false;
};
