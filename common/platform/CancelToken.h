#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// Ends work from another thread. Copies share one flag: whoever holds a copy
// may cancel, and work that watches the token hears of it at once instead of
// finding out at its next look.
class CancelToken {
public:
    CancelToken();

    // Safe from any thread; cancelling twice changes nothing.
    void cancel() const;
    bool isCancelled() const;

    class Watch;
    // While the returned watch lives, `wake` runs once when the token is
    // cancelled, on the cancelling thread (or here and now when it already
    // is). It runs under the token's lock, so it should only hand the news on
    // (post an event), never end a watch of this token.
    [[nodiscard]] Watch watch(std::function<void()> wake) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// Ending a watch waits for a wake that is running on another thread, so the
// wake never touches what the watcher has already destroyed.
class CancelToken::Watch {
public:
    Watch() = default;
    Watch(Watch&& other) noexcept;
    Watch& operator=(Watch&& other) noexcept;
    ~Watch();

private:
    friend class CancelToken;
    Watch(std::shared_ptr<State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
    void end();

    std::shared_ptr<State> state_;
    std::uint64_t id_ = 0;
};
