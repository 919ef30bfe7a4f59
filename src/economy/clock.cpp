/*
 * Turns the system's UTC time into local wall time by adding the zone offset in force at that same
 * instant.
 */
#include "economy/clock.h"

#include <time.h>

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
