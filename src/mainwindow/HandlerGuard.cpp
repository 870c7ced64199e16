#include "mainwindow/HandlerGuard.h"

#include "mainwindow/WaitControls.h"
#include "widgets/GeneralError.h"

#include <QScopeGuard>
#include <QThread>

bool HandlerGuard::insideAWait() const
{
    // A handler that the running one calls itself runs in the same event
    // loop; one that a wait of it delivers runs in a loop further in.
    return depth_ > 0 && QThread::currentThread()->loopLevel() > outerLoopLevel_;
}

bool HandlerGuard::operation(const Handler& handler)
{
    if (closing_ || insideAWait())
        return false;
    return run(handler);
}

bool HandlerGuard::step(const Handler& handler)
{
    return run(handler);
}

void HandlerGuard::whenFree(const QString& key, Handler handler)
{
    if (closing_ || closeAgain_)
        return;
    if (depth_ == 0) {
        step(handler);
        return;
    }
    if (!key.isEmpty()) {
        for (PutOff& waiting : putOff_) {
            if (waiting.key == key) {
                waiting.handler = std::move(handler);
                return;
            }
        }
    }
    putOff_.append({key, std::move(handler)});
}

bool HandlerGuard::run(const Handler& handler)
{
    if (depth_++ == 0)
        outerLoopLevel_ = QThread::currentThread()->loopLevel();
    bool ranToEnd = false;
    {
        const auto left = qScopeGuard([this] {
            if (--depth_ == 0)
                releaseControls();
        });
        ranToEnd = GeneralError::run(dialogs_, handler);
    }
    if (depth_ == 0)
        afterUnwinding();
    return ranToEnd;
}

void HandlerGuard::waitStarted()
{
    if (holding_ || !controls_)
        return;
    holding_ = true;
    controls_->hold();
}

void HandlerGuard::waitEnded()
{
    // Inside a handler the controls stay off until it has ended: between
    // two of its requests nothing may start either.
    if (depth_ == 0)
        releaseControls();
}

void HandlerGuard::releaseControls()
{
    if (!holding_)
        return;
    holding_ = false;
    controls_->release();
}

void HandlerGuard::afterUnwinding()
{
    if (closeAgain_) {
        putOff_.clear();
        const Handler closeAgain = std::move(closeAgain_);
        closeAgain_ = nullptr;
        closeAgain();
        return;
    }
    // Each runs as a handler of its own; one that puts off more comes back here.
    while (depth_ == 0 && !closing_ && !putOff_.isEmpty())
        step(putOff_.takeFirst().handler);
}

bool HandlerGuard::putOffClose(Handler closeAgain)
{
    if (depth_ == 0)
        return false;
    closeAgain_ = std::move(closeAgain);
    return true;
}

void HandlerGuard::closing()
{
    closing_ = true;
    closeAgain_ = nullptr;
    putOff_.clear();
}

std::function<bool(const HandlerGuard::Handler&)> HandlerGuard::operations()
{
    return [this](const Handler& handler) { return operation(handler); };
}

std::function<bool(const HandlerGuard::Handler&)> HandlerGuard::steps()
{
    return [this](const Handler& handler) { return step(handler); };
}

std::function<bool(const HandlerGuard::Handler&)> HandlerGuard::whenFreeGuard()
{
    return [this](const Handler& handler) {
        whenFree(handler);
        return true;
    };
}
