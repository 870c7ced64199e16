#pragma once

#include "platform/CancelToken.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Runs work on a thread of its own while the calling thread (the user
// interface's) waits in a local event loop that handles every event, user
// input included, so the window stays alive during the wait; work that ends
// within QuickAnswer is waited for without the loop. Work runs in
// turn: a wait begun inside another wait (from an event handled meanwhile)
// starts when the earlier work has ended.
class WaitingThread {
public:
    WaitingThread() = default;
    ~WaitingThread();
    WaitingThread(const WaitingThread&) = delete;
    WaitingThread& operator=(const WaitingThread&) = delete;

    // How long the calling thread waits for the work before it turns the
    // event loop; the window does not notice a pause this short.
    static constexpr std::chrono::milliseconds QuickAnswer{2};

    // Returns once the work has ended. Should the local loop be told to end
    // early (the program quits), `abandon` is cancelled and the work must
    // end promptly.
    void run(const std::function<void()>& work, const CancelToken& abandon);

private:
    void serve();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> queue_;
    bool ending_ = false;
    std::thread thread_; // started with the first work
};
