#include "village/level_map_rating.h"

#include "economy/date_encoding.h"
#include "platform/log/log.h"

namespace cf::village {

namespace {
constexpr std::int64_t kUtcKind = std::int64_t{1} << 62;
constexpr std::int64_t kTicksMask = kUtcKind - 1;
}  // namespace

std::string EncodeUtcTime(economy::LocalTime utc) {
    std::int64_t ticks = utc.time_since_epoch().count() + economy::kTicksTo1970;
    ticks = std::clamp<std::int64_t>(ticks, 0, economy::kMaxDateTicks);
    return economy::DateValueText(ticks | kUtcKind);
}

std::optional<economy::LocalTime> DecodeUtcTime(std::string_view text) {
    const std::optional<std::int64_t> value = economy::ParseDateValue(text);
    if (!value || (*value & ~kTicksMask) != kUtcKind) {
        return std::nullopt;
    }
    const std::int64_t ticks = *value & kTicksMask;
    if (ticks > economy::kMaxDateTicks) {
        return std::nullopt;
    }
    return economy::LocalTime(economy::Ticks(ticks - economy::kTicksTo1970));
}

bool RatingReminderDue(int nextLevel, bool popupOpen, std::string_view stored,
                       economy::LocalTime utcNow) {
    if (nextLevel < kRateMinLevel || popupOpen) {
        return false;
    }
    if (stored.empty()) {
        return true;
    }
    const std::optional<economy::LocalTime> last = DecodeUtcTime(stored);
    if (!last) {
        log::Error("level map: stored \"rateus\" value '" + std::string(stored) +
                   "' is not a UTC date value; the rating reminder is due");
        return true;
    }
    const auto days = std::chrono::floor<std::chrono::days>(utcNow - *last).count();
    return days >= kRateIntervalDays;
}

}  // namespace cf::village
