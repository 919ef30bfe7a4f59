#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "economy/clock.h"

// The rating reminder's stored time ("rateus"): UTC as 100-ns ticks since 0001-01-01 00:00 with
// bit 62 set to mark it as UTC, written in decimal.
namespace cf::village {

inline constexpr std::string_view kRateUsKey = "rateus";
inline constexpr int kRateMinLevel = 12;
inline constexpr int kRateIntervalDays = 3;

std::string EncodeUtcTime(economy::LocalTime utc);
// Nothing unless the text is a decimal 64-bit value with the UTC mark and a time inside years 1
// to 9999.
std::optional<economy::LocalTime> DecodeUtcTime(std::string_view text);

// Whether the reminder is due on a visit with this next level, none of the popups open and
// "rateus" reading `stored`. A stored value that cannot be read is logged and the reminder is
// treated as due, so a damaged value is replaced by a good one.
bool RatingReminderDue(int nextLevel, bool popupOpen, std::string_view stored,
                       economy::LocalTime utcNow);

}  // namespace cf::village
