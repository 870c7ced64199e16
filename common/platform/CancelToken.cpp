/*
 * Keeps one shared state for a token and its copies: a flag and the wakes of the live watches,
 * keyed by id. cancel runs every wake under the mutex and then clears them. A watch's end erases
 * its id under that same mutex, so it blocks while a cancel is running the wakes.
 */
#include "platform/CancelToken.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

struct CancelToken::State {
    std::mutex mutex;
    std::atomic_bool cancelled = false;
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, std::function<void()>> wakes;
};

CancelToken::CancelToken() : state_(std::make_shared<State>()) {}

void CancelToken::cancel() const
{
    const std::lock_guard lock(state_->mutex);
    // exchange makes a second cancel return here, so each wake runs at most once.
    if (state_->cancelled.exchange(true))
        return;
    for (const auto& [id, wake] : state_->wakes)
        wake();
    state_->wakes.clear();
}

bool CancelToken::isCancelled() const
{
    return state_->cancelled.load();
}

CancelToken::Watch CancelToken::watch(std::function<void()> wake) const
{
    {
        const std::lock_guard lock(state_->mutex);
        if (!state_->cancelled) {
            const std::uint64_t id = state_->nextId++;
            state_->wakes.emplace(id, std::move(wake));
            return Watch(state_, id);
        }
    }
    // The token is already cancelled: the wake runs now, outside the lock, and the empty watch has
    // nothing to erase.
    wake();
    return Watch();
}

CancelToken::Watch::Watch(Watch&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0))
{
}

CancelToken::Watch& CancelToken::Watch::operator=(Watch&& other) noexcept
{
    if (this != &other) {
        end();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

CancelToken::Watch::~Watch()
{
    end();
}

void CancelToken::Watch::end()
{
    if (!state_)
        return;
    {
        const std::lock_guard lock(state_->mutex);
        state_->wakes.erase(id_);
    }
    state_.reset();
}
