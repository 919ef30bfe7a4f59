#include "online/wall_timers.h"

#include <algorithm>

namespace cf::online {

std::uint64_t WallTimers::After(double seconds, std::function<void()> callback) {
    const auto delay = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds > 0.0 ? std::min(seconds, kLongestSeconds) : 0.0));
    const std::uint64_t id = nextId_++;
    timers_.push_back({id, clock_() + delay, std::move(callback)});
    return id;
}

void WallTimers::Cancel(std::uint64_t id) {
    std::erase_if(timers_, [id](const Timer& timer) { return timer.id == id; });
}

void WallTimers::Poll() {
    const auto now = clock_();
    const std::uint64_t setBefore = nextId_;
    // Fired one at a time, as a callback may set or cancel timers; one set during this Poll waits
    // for the next.
    for (;;) {
        auto due = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->id < setBefore && it->due <= now &&
                (due == timers_.end() || it->due < due->due ||
                 (it->due == due->due && it->id < due->id))) {
                due = it;
            }
        }
        if (due == timers_.end()) {
            return;
        }
        std::function<void()> callback = std::move(due->callback);
        timers_.erase(due);
        if (callback) {
            callback();
        }
    }
}

double WallTimers::SecondsToNext() const {
    if (timers_.empty()) {
        return -1.0;
    }
    auto next = timers_.front().due;
    for (const Timer& timer : timers_) {
        next = std::min(next, timer.due);
    }
    const double seconds = std::chrono::duration<double>(next - clock_()).count();
    return std::max(0.0, seconds);
}

}  // namespace cf::online
