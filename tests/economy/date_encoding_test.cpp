#include "economy/date_encoding.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using cf::economy::DecodeLocalTime;
using cf::economy::EncodeLocalTime;
using cf::economy::LocalTime;
using cf::economy::Ticks;

LocalTime At(local_days day, Ticks timeOfDay) {
    return LocalTime(day) + timeOfDay;
}

TEST(DateEncodingTest, LocalMomentIsStoredAsUtcTicksWithTheLocalBit) {
    // 2025-03-14 09:00 at UTC+1 is 08:00 UTC: 638775360000000000 ticks since year 1, bit 63 set.
    const LocalTime moment = At(local_days{2025y / March / 14}, 9h);
    EXPECT_EQ(EncodeLocalTime(moment, 1h), -8584596676854775808LL);
    EXPECT_EQ(cf::economy::DateValueText(EncodeLocalTime(moment, 1h)), "-8584596676854775808");
}

TEST(DateEncodingTest, RoundTripsKeepTheInstant) {
    struct Case {
        LocalTime local;
        seconds offset;
    };
    // Several dates change day or year on the way to UTC: 23:59 on 29 February at UTC-9:30 is
    // 09:29 UTC on 1 March, and 23:00 on the last day of 9999 at UTC-14 is 13:00 UTC in year
    // 10000.
    const Case cases[] = {
        {At(local_days{2025y / March / 14}, 9h + 30min + 15s + Ticks(1234567)), 1h},
        {At(local_days{2024y / February / 29}, 23h + 59min), -(9h + 30min)},
        {At(local_days{1970y / January / 1}, 0s), 0s},
        // East of Greenwich on the first day of year 1 the UTC instant lies before year 1.
        {At(local_days{1y / January / 1}, 2h), 5h},
        {At(local_days{9999y / December / 31}, 23h), -14h},
    };
    for (const Case& c : cases) {
        const std::int64_t value = EncodeLocalTime(c.local, c.offset);
        EXPECT_LT(value, 0) << "bit 63 marks a local time";
        EXPECT_EQ(value & (std::int64_t{1} << 62), 0) << "bit 62 is not part of the ticks";
        const auto decoded = DecodeLocalTime(value, c.offset);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, c.local);
        const auto text = cf::economy::DateValueText(value);
        EXPECT_EQ(cf::economy::ParseDateValue(text), value) << text;
    }
}

TEST(DateEncodingTest, ReadingUsesTheCurrentOffset) {
    const LocalTime written = At(local_days{2025y / July / 1}, 12h);
    const std::int64_t value = EncodeLocalTime(written, 2h);
    // Noon at UTC+2 is 10:00 UTC, which a reader at UTC+5 sees as 15:00.
    EXPECT_EQ(DecodeLocalTime(value, 5h), written + 3h) << "same instant, new zone";
}

TEST(DateEncodingTest, RefusesWhatIsNotALocalDateValue) {
    // A UTC date value (bit 62) or an unmarked one is another writer's format.
    EXPECT_FALSE(DecodeLocalTime(638775360000000000LL, 0s));
    EXPECT_FALSE(DecodeLocalTime(638775360000000000LL | (1LL << 62), 0s));
    // Bits beyond year 9999.
    EXPECT_FALSE(DecodeLocalTime(static_cast<std::int64_t>((1ULL << 63) | ((1ULL << 62) - 1)), 0s));

    // The digits must fill the whole text, so a trailing letter or a leading space fails, and the
    // row of nines is more than a signed 64-bit integer holds.
    for (const char* text : {"", "abc", "12x", " 12", "99999999999999999999"}) {
        EXPECT_FALSE(cf::economy::ParseDateValue(text)) << '"' << text << '"';
    }
}

}  // namespace

// The simulator's clock command moved the clock far enough to wrap the 64-bit tick count.
TEST(DateEncodingTest, AManualClockStopsAtTheEndsOfTheDateRange) {
    using namespace std::chrono;
    cf::economy::ManualClock clock(cf::economy::LocalTime(seconds(1'800'000'000)));
    const auto far = duration_cast<cf::economy::Ticks>(duration<double>(9e11));
    for (int step = 0; step < 3; ++step) {
        clock.Advance(far);
    }
    EXPECT_EQ(clock.Now().time_since_epoch().count() + cf::economy::kTicksTo1970,
              cf::economy::kMaxDateTicks);
    const std::int64_t last = cf::economy::EncodeLocalTime(clock.Now(), hours(2));
    EXPECT_EQ(cf::economy::DecodeLocalTime(last, hours(2)), clock.Now());
    for (int step = 0; step < 4; ++step) {
        clock.Advance(-far);
    }
    EXPECT_EQ(clock.Now().time_since_epoch().count(), -cf::economy::kTicksTo1970);
    // A moment nobody's clock reaches is clamped, not wrapped, when stored.
    const cf::economy::LocalTime extreme{cf::economy::Ticks(INT64_MAX)};
    EXPECT_EQ(cf::economy::DecodeLocalTime(cf::economy::EncodeLocalTime(extreme, {}), {})
                      ->time_since_epoch()
                      .count() +
                  cf::economy::kTicksTo1970,
              cf::economy::kMaxDateTicks);
}
