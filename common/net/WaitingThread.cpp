#include "net/WaitingThread.h"

#include <QEventLoop>

WaitingThread::~WaitingThread()
{
    if (!thread_.joinable())
        return;
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void WaitingThread::run(const std::function<void()>& work, const CancelToken& abandon)
{
    QEventLoop loop;
    bool done = false;
    {
        const std::lock_guard lock(mutex_);
        if (!thread_.joinable())
            thread_ = std::thread([this] { serve(); });
        queue_.push_back([&] {
            work();
            // Posted before `done` is set, so the loop still exists to receive it.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            const std::lock_guard ended(mutex_);
            done = true;
            changed_.notify_all();
        });
    }
    changed_.notify_all();
    {
        // An answer that comes at once (a server on this machine, a short
        // reply on a kept-open connection) is taken without turning the event
        // loop, whose wake-up costs more than such a request: the window
        // waits at most QuickAnswer for it, far less than one frame.
        std::unique_lock lock(mutex_);
        if (changed_.wait_for(lock, QuickAnswer, [&] { return done; }))
            return;
    }
    loop.exec();

    std::unique_lock lock(mutex_);
    if (!done) {
        lock.unlock();
        abandon.cancel();
        lock.lock();
    }
    changed_.wait(lock, [&] { return done; });
}

void WaitingThread::serve()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return ending_ || !queue_.empty(); });
        if (queue_.empty())
            return;
        const std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        work();
        lock.lock();
    }
}
