#include "economy/date_encoding.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace cf::economy {
namespace {

constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
// A UTC instant just before year 1 (a local time near the start, east of Greenwich) wraps to the
// top of the 62-bit range; reading undoes the wrap.
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;
constexpr std::int64_t kTicksPerDay = 864'000'000'000;

// Saturating: a moment far outside the date range clamps instead of wrapping.
std::int64_t TicksSinceYear1(LocalTime local) {
    std::int64_t ticks = 0;
    if (__builtin_add_overflow(local.time_since_epoch().count(), kTicksTo1970, &ticks)) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return ticks;
}

}  // namespace

std::int64_t EncodeLocalTime(LocalTime local, std::chrono::seconds utcOffset) {
    const std::int64_t localTicks =
        std::clamp<std::int64_t>(TicksSinceYear1(local), 0, kMaxDateTicks);
    // Offsets are hours; one beyond a day is a broken time zone, read as none.
    const auto offset = utcOffset > std::chrono::hours(24) || utcOffset < -std::chrono::hours(24)
                            ? Ticks{}
                            : std::chrono::duration_cast<Ticks>(utcOffset);
    std::int64_t utcTicks = localTicks - offset.count();
    if (utcTicks < 0) {
        utcTicks += kTicksCeiling;
    }
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utcTicks) | kLocalBit);
}

std::optional<LocalTime> DecodeLocalTime(std::int64_t value, std::chrono::seconds utcOffset) {
    const auto bits = static_cast<std::uint64_t>(value);
    if ((bits & kLocalBit) == 0) {
        return std::nullopt;
    }
    auto utcTicks = static_cast<std::int64_t>(bits & kTicksMask);
    if (utcTicks > kTicksCeiling - kTicksPerDay) {
        utcTicks -= kTicksCeiling;
    }
    const auto offset = utcOffset > std::chrono::hours(24) || utcOffset < -std::chrono::hours(24)
                            ? Ticks{}
                            : std::chrono::duration_cast<Ticks>(utcOffset);
    const std::int64_t localTicks = utcTicks + offset.count();
    if (localTicks < 0 || localTicks > kMaxDateTicks) {
        return std::nullopt;
    }
    return LocalTime(Ticks(localTicks - kTicksTo1970));
}

std::string DateValueText(std::int64_t value) {
    return std::to_string(value);
}

std::optional<std::int64_t> ParseDateValue(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that is no digit, so "12x" fails on `stop`; a number
    // beyond 64 bits fails on `error`.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace cf::economy
