#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "economy/clock.h"

// The stored form of a local moment: a signed 64-bit date value. Bit 63 set marks a local time;
// bits 0 to 61 hold the same instant in UTC as 100-ns ticks since 0001-01-01 00:00. Saves written
// by earlier versions use this layout, so it must not change.
namespace cf::economy {

// Ticks from 0001-01-01 00:00 to 1970-01-01 00:00, the epoch of LocalTime.
inline constexpr std::int64_t kTicksTo1970 = 621'355'968'000'000'000;
// 9999-12-31 23:59:59.9999999, the last moment a date value can hold.
inline constexpr std::int64_t kMaxDateTicks = 3'155'378'975'999'999'999;

// `utcOffset` is the device's offset for that moment. A moment outside years 1 to 9999 is clamped.
std::int64_t EncodeLocalTime(LocalTime local, std::chrono::seconds utcOffset);
// Back to local time with the device's current offset. Nothing when bit 63 is clear (not a local
// date value) or the moment falls outside years 1 to 9999.
std::optional<LocalTime> DecodeLocalTime(std::int64_t value, std::chrono::seconds utcOffset);

// Decimal text, as stored under "next_life_time".
std::string DateValueText(std::int64_t value);
// Nothing unless the whole text is one decimal 64-bit integer.
std::optional<std::int64_t> ParseDateValue(std::string_view text);

}  // namespace cf::economy
