#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace cf::online {

using WallClock = std::function<std::chrono::steady_clock::time_point()>;

// Waits measured on the wall clock rather than in game time: the back end's Retry-After, back-off
// and pacing must hold however fast a headless run steps its frames. Callbacks fire from Poll, on
// the main thread, in due order (ties in the order they were set).
class WallTimers {
public:
    explicit WallTimers(WallClock clock = std::chrono::steady_clock::now)
        : clock_(std::move(clock)) {}

    // Waits longer than kLongestSeconds (about three years) are taken as that long, so a
    // server's figure can never overflow the clock's arithmetic; negative ones are 0.
    static constexpr double kLongestSeconds = 1e8;
    std::uint64_t After(double seconds, std::function<void()> callback);
    void Cancel(std::uint64_t id);
    void Poll();
    int Pending() const { return static_cast<int>(timers_.size()); }
    // Seconds until the next one falls due (0 when overdue); negative when none is set.
    double SecondsToNext() const;
    std::chrono::steady_clock::time_point Now() const { return clock_(); }

private:
    struct Timer {
        std::uint64_t id = 0;
        std::chrono::steady_clock::time_point due;
        std::function<void()> callback;
    };
    WallClock clock_;
    std::vector<Timer> timers_;
    std::uint64_t nextId_ = 1;
};

}  // namespace cf::online
