#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

// The wall clock the life timer reads. Injected, so tests and the simulator can move time.
namespace cf::economy {

// 100-nanosecond ticks: the unit of the stored date values.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// A reading of the device's local wall clock.
using LocalTime = std::chrono::local_time<Ticks>;

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime Now() const = 0;
    // Local minus UTC, as the device reports it at this moment.
    virtual std::chrono::seconds UtcOffset() const = 0;
};

// The device's clock and time zone.
class SystemClock final : public Clock {
public:
    LocalTime Now() const override;
    std::chrono::seconds UtcOffset() const override;
};

// Stands still until told to move.
class ManualClock final : public Clock {
public:
    explicit ManualClock(LocalTime start, std::chrono::seconds utcOffset = {})
        : now_(start), utcOffset_(utcOffset) {}

    LocalTime Now() const override { return now_; }
    std::chrono::seconds UtcOffset() const override { return utcOffset_; }

    // A negative amount moves the clock back, as a player changing the device's time can. The
    // clock stops at the ends of what a stored date holds (years 1 to 9999) instead of wrapping.
    void Advance(Ticks amount);
    void Set(LocalTime now) { now_ = now; }
    void SetUtcOffset(std::chrono::seconds offset) { utcOffset_ = offset; }

private:
    LocalTime now_;
    std::chrono::seconds utcOffset_;
};

}  // namespace cf::economy
