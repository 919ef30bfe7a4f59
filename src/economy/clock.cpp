#include "economy/clock.h"

#include <time.h>

#include <algorithm>

namespace cf::economy {
namespace {

std::chrono::seconds OffsetAt(std::time_t instant) {
    std::tm local{};
    if (localtime_r(&instant, &local) == nullptr) {
        return {};  // no zone information: the clock reads as UTC
    }
    return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace

void ManualClock::Advance(Ticks amount) {
    // Years 1 and 9999 as LocalTime ticks (mirrors date_encoding's range, kept here so the clock
    // does not depend on the stored form).
    constexpr std::int64_t kEarliest = -621'355'968'000'000'000;
    constexpr std::int64_t kLatest = 3'155'378'975'999'999'999 + kEarliest;
    std::int64_t ticks = 0;
    if (__builtin_add_overflow(now_.time_since_epoch().count(), amount.count(), &ticks)) {
        ticks = amount.count() > 0 ? kLatest : kEarliest;
    }
    now_ = LocalTime(Ticks(std::clamp(ticks, kEarliest, kLatest)));
}

LocalTime SystemClock::Now() const {
    const auto utc = std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now());
    // The offset is looked up for the instant just read, so the two agree even when a daylight
    // saving change falls nearby.
    const std::chrono::seconds offset = OffsetAt(std::chrono::system_clock::to_time_t(utc));
    return LocalTime(utc.time_since_epoch() + offset);
}

std::chrono::seconds SystemClock::UtcOffset() const {
    return OffsetAt(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

}  // namespace cf::economy
