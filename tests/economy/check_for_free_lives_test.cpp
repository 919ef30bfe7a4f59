#include "economy/check_for_free_lives.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/countdown_text.h"
#include "economy/date_encoding.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using cf::economy::CheckForFreeLives;
using cf::economy::LocalTime;
using cf::economy::Ticks;

// Empty preferences, a clock standing at a fixed local moment, and the shared balances.
class LivesTest : public ::testing::Test {
protected:
    void Configure(int maxLives, int timeToNextLife) {
        auto config = std::make_shared<cf::board::GameConfiguration>();
        config->MaxLives = maxLives;
        config->TimeToNextLife = timeToNextLife;
        config->LivesRefillCost = 150;
        config->InitialCoins = 200;
        config_ = config;
        coins_ = std::make_unique<cf::economy::CoinsSystem>(store_, config_);
    }

    std::unique_ptr<CheckForFreeLives> OpenScreen() {
        return std::make_unique<CheckForFreeLives>(config_, lives_, *coins_, clock_);
    }

    cf::prefs::Preferences& Prefs() { return store_; }
    int StoredLives() { return Prefs().GetInt("num_lives", -1); }

    // The stored due time as seconds from now.
    std::optional<seconds> StoredDueIn() {
        // Gives nothing when the text cannot be parsed or the value cannot be decoded. The cast at
        // the end drops fractions of a second.
        const auto value = cf::economy::ParseDateValue(Prefs().GetString("next_life_time"));
        if (!value) {
            return std::nullopt;
        }
        const auto due = cf::economy::DecodeLocalTime(*value, clock_.UtcOffset());
        if (!due) {
            return std::nullopt;
        }
        return duration_cast<seconds>(*due - clock_.Now());
    }

    void StoreDueIn(seconds fromNow) {
        Prefs().SetString("next_life_time", cf::economy::DateValueText(cf::economy::EncodeLocalTime(
                                                clock_.Now() + fromNow, clock_.UtcOffset())));
    }

    // Ticks of frame time in whole seconds, one frame each.
    static void RunSeconds(CheckForFreeLives& checker, int count) {
        for (int i = 0; i < count; ++i) {
            checker.Update(1.0f);
        }
    }

    cf::prefs::Preferences store_;
    std::shared_ptr<const cf::board::GameConfiguration> config_;
    cf::economy::LivesSystem lives_{store_};
    std::unique_ptr<cf::economy::CoinsSystem> coins_;
    // Stands still at 9:00 local time, with a UTC offset of one hour, until a test calls Advance;
    // running frames does not move it.
    cf::economy::ManualClock clock_{LocalTime(local_days{2025y / March / 14}) + 9h, 1h};
};

TEST_F(LivesTest, FirstStartFillsTheLivesWithoutACountdown) {
    Configure(5, 1800);
    auto checker = OpenScreen();
    EXPECT_EQ(StoredLives(), 5);
    EXPECT_FALSE(checker->IsRunningCountdown());
    EXPECT_FALSE(Prefs().Has("next_life_time"));
}

TEST_F(LivesTest, LosingLivesStartsOneCountdownThatIsNotRestarted) {
    Configure(5, 1800);
    auto checker = OpenScreen();
    checker->RemoveLife();
    EXPECT_EQ(StoredLives(), 4);
    EXPECT_TRUE(checker->IsRunningCountdown());
    EXPECT_EQ(checker->TimeSpan(), 1800s);
    EXPECT_EQ(StoredDueIn(), 1800s);

    RunSeconds(*checker, 100);
    // Taken 100 seconds into the period: had this loss restarted the countdown, 1800 would show
    // instead of 1700.
    checker->RemoveLife();
    EXPECT_EQ(StoredLives(), 3);
    EXPECT_EQ(checker->TimeSpan(), 1700s) << "a running countdown goes on";

    // The next life comes at the end of the period, and the next period starts at once.
    RunSeconds(*checker, 1700);
    EXPECT_EQ(StoredLives(), 4);
    EXPECT_TRUE(checker->IsRunningCountdown());
    EXPECT_EQ(checker->TimeSpan(), 1800s);
}

TEST_F(LivesTest, TickFollowsFrameTimeAndDropsTheExcess) {
    Configure(5, 1800);
    auto checker = OpenScreen();
    checker->RemoveLife();
    std::vector<seconds> shown;
    checker->Subscribe([&](seconds remaining, int) { shown.push_back(remaining); }, [](int) {});
    // Subscribing reports the current countdown at once; that entry is dropped so that only ticks
    // are compared.
    shown.clear();

    checker->Update(0.6f);
    EXPECT_TRUE(shown.empty());
    checker->Update(0.9f);  // 1.5 s: one tick, the half second is lost
    // The sum restarts from 0 after a tick, so this makes 0.6 and no tick; a kept half second
    // would have made 1.1. The next 0.4 completes the second.
    checker->Update(0.6f);
    EXPECT_EQ(shown, std::vector<seconds>{1799s});
    checker->Update(0.4f);
    EXPECT_EQ(shown, (std::vector<seconds>{1799s, 1798s}));
    // The stored due time follows the displayed countdown, not the clock.
    EXPECT_EQ(StoredDueIn(), 1798s);
}

TEST_F(LivesTest, ReopeningAfterTheAppWasClosedGrantsTheLivesDueMeanwhile) {
    // Closed with 3 of 6 lives and the next due in 10 minutes; reopened 65 minutes later, 3300 s
    // past due: that life, one full period, and 1500 s into the next.
    Configure(6, 1800);
    Prefs().SetInt("num_lives", 3);
    StoreDueIn(10min);
    clock_.Advance(65min);

    auto checker = OpenScreen();
    // 3 + 2 = 5 is still below the maximum of 6, so the countdown goes on with 1800 - 1500 = 300
    // s.
    EXPECT_EQ(StoredLives(), 5);
    EXPECT_TRUE(checker->IsRunningCountdown());
    EXPECT_EQ(checker->TimeSpan(), 300s);
    EXPECT_EQ(StoredDueIn(), 300s);
}

TEST_F(LivesTest, ReconciliationCases) {
    struct Case {
        const char* what;
        int storedLives;
        Ticks dueIn;      // due time relative to the moment of closing
        Ticks closedFor;  // time that passes before the screen opens
        int lives;
        std::optional<seconds> countdown;  // nothing: no countdown runs
    };
    // In the third case 1801 s past due give the due life and one for the full period of 1800, so
    // 2 + 2 = 4, and 1 s of the next period is gone, leaving 1799. In the first case 499.5 s
    // remain and the fraction is dropped. A clock set back an hour leaves 600 + 3600 = 4200 s,
    // more than a whole period.
    const Case cases[] = {
        {"reopened before the due time", 2, 600s, 100s + 500ms, 2, 499s},
        {"exactly at the due time", 2, 600s, 600s, 3, 1800s},
        {"one second past one period", 2, 600s, 600s + 1801s, 4, 1799s},
        {"days later: full, never more", 1, 600s, days(3), 5, std::nullopt},
        {"stale due time with full lives", 5, -(hours(10)), 0s, 5, std::nullopt},
        {"clock moved back postpones", 2, 600s, -(1h), 2, 4200s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Configure(5, 1800);
        // Clears what the previous case stored. The clock is not reset between cases, which does
        // not matter because the due time is stored relative to it.
        Prefs().DeleteAll();
        Prefs().SetInt("num_lives", c.storedLives);
        StoreDueIn(duration_cast<seconds>(c.dueIn));
        clock_.Advance(c.closedFor);
        auto checker = OpenScreen();
        EXPECT_EQ(StoredLives(), c.lives);
        EXPECT_EQ(checker->IsRunningCountdown(), c.countdown.has_value());
        if (c.countdown) {
            EXPECT_EQ(checker->TimeSpan(), *c.countdown);
        }
    }
}

TEST_F(LivesTest, ResumingFromTheBackgroundReconciles) {
    Configure(5, 1800);
    auto checker = OpenScreen();
    checker->RemoveLife();
    checker->RemoveLife();
    std::vector<int> finished;
    checker->Subscribe([](seconds, int) {}, [&](int lives) { finished.push_back(lives); });

    checker->OnApplicationPause(true);
    // 1900 s pass with 1800 to go: one life, and 100 s of the next period already used. The
    // displayed time stays frozen until the pause ends.
    clock_.Advance(1800s + 100s);  // no frames run in the background
    EXPECT_EQ(checker->TimeSpan(), 1800s);
    checker->OnApplicationPause(false);
    EXPECT_EQ(StoredLives(), 4);
    EXPECT_EQ(checker->TimeSpan(), 1700s);

    // Long enough to fill up: the countdown frozen in the background must end, and say so.
    checker->OnApplicationPause(true);
    // Five hours hold ten periods, far more than the one life missing, so the count stops at 5 and
    // the subscriber hears of the end exactly once.
    clock_.Advance(5h);
    checker->OnApplicationPause(false);
    EXPECT_EQ(StoredLives(), 5);
    EXPECT_FALSE(checker->IsRunningCountdown());
    EXPECT_EQ(finished, std::vector<int>{5});
}

TEST_F(LivesTest, RefillDuringACountdownEndsIt) {
    Configure(5, 1800);
    // The refill costs 150, so these 400 coins become 250.
    Prefs().SetInt("num_coins", 400);
    Prefs().SetInt("num_lives", 2);
    StoreDueIn(900s);
    auto checker = OpenScreen();
    ASSERT_TRUE(checker->IsRunningCountdown());
    std::vector<int> finished;
    checker->Subscribe([](seconds, int) {}, [&](int lives) { finished.push_back(lives); });

    checker->RefillLives();
    EXPECT_EQ(StoredLives(), 5);
    EXPECT_EQ(Prefs().GetInt("num_coins"), 250);
    EXPECT_FALSE(checker->IsRunningCountdown());
    EXPECT_EQ(finished, std::vector<int>{5});
    RunSeconds(*checker, 2000);
    EXPECT_EQ(StoredLives(), 5);
}

TEST_F(LivesTest, LivesNeverExceedTheMaximum) {
    Configure(5, 1800);
    auto checker = OpenScreen();
    std::vector<int> finished;
    checker->Subscribe([](seconds, int) {}, [&](int lives) { finished.push_back(lives); });
    // Lives are full, so subscribing already reported 5; cleared to record the calls below alone.
    finished.clear();

    checker->AddLife();
    // Both ways of gaining a life report the full count even though nothing was added, so widgets
    // must accept repeated calls.
    checker->MoreLiveByRewardVideo();
    EXPECT_EQ(StoredLives(), 5);
    EXPECT_FALSE(checker->IsRunningCountdown());
    EXPECT_EQ(finished, (std::vector<int>{5, 5}));

    // A life added below the maximum with no countdown running starts one; reaching the
    // maximum ends a running one.
    Prefs().SetInt("num_lives", 3);
    checker->AddLife();
    EXPECT_EQ(StoredLives(), 4);
    EXPECT_TRUE(checker->IsRunningCountdown());
    EXPECT_EQ(checker->TimeSpan(), 1800s);
    checker->AddLife();
    EXPECT_FALSE(checker->IsRunningCountdown());

    // A count above the maximum (a smaller MaxLives in an update) comes down to it.
    Prefs().SetInt("num_lives", 7);
    checker->AddLife();
    EXPECT_EQ(StoredLives(), 5);

    Prefs().SetInt("num_lives", 0);
    checker->RemoveLife();
    EXPECT_EQ(StoredLives(), 0);
}

TEST_F(LivesTest, ZeroSecondCountdownEndsAtItsFirstTickWithALife) {
    Configure(5, 1800);
    Prefs().SetInt("num_lives", 3);
    auto checker = OpenScreen();
    // A countdown of 0 s does not pay out when it starts. It waits for a full second of frame
    // time, then grants the life and begins a normal period, since 4 is below 5.
    checker->StartCountdown(0s);
    checker->Update(0.5f);
    EXPECT_EQ(StoredLives(), 3);
    checker->Update(0.5f);
    EXPECT_EQ(StoredLives(), 4);
    EXPECT_TRUE(checker->IsRunningCountdown());
    EXPECT_EQ(checker->TimeSpan(), 1800s);
}

TEST_F(LivesTest, SubscribingShowsTheCurrentStateToEveryWidget) {
    Configure(5, 1800);
    auto checker = OpenScreen();
    std::vector<std::string> seen;
    const auto first = checker->Subscribe(
        [&](seconds s, int lives) {
            seen.push_back("A " + cf::economy::CountdownText(s) + " " + std::to_string(lives));
        },
        [&](int lives) { seen.push_back("A full " + std::to_string(lives)); });
    EXPECT_EQ(seen, std::vector<std::string>{"A full 5"});

    checker->RemoveLife();
    seen.clear();
    checker->Subscribe([&](seconds, int) { seen.push_back("B"); }, [&](int) {});
    // The second subscription refreshes the first widget too: A is called again before B, with 4
    // lives and a full period.
    EXPECT_EQ(seen, (std::vector<std::string>{"A 30:00 4", "B"}));

    checker->Unsubscribe(first);
    seen.clear();
    checker->Update(1.0f);
    EXPECT_EQ(seen, std::vector<std::string>{"B"});
}

TEST_F(LivesTest, DamagedDueTimeIsReportedAndIgnored) {
    Configure(5, 1800);
    for (const char* text : {"soon", "638775360000000000"}) {
        Prefs().SetInt("num_lives", 2);
        Prefs().SetString("next_life_time", text);
        // Started before the screen opens, because the stored text is read during construction and
        // the error is logged there.
        cf::log::Capture capture;
        auto checker = OpenScreen();
        EXPECT_EQ(capture.ErrorCount(), 1) << text;
        EXPECT_NE(capture.Text().find(text), std::string::npos) << capture.Text();
        // A due time that cannot be used is treated as absent: no countdown runs and no lives are
        // granted.
        EXPECT_FALSE(checker->IsRunningCountdown());
        EXPECT_EQ(StoredLives(), 2);
    }
}

TEST(CountdownTextTest, MinutesAndSecondsPartsInTwoDigits) {
    struct Case {
        seconds remaining;
        const char* text;
    };
    // Minutes are counted within the hour and hours are left out, so 1 h 5 min 9 s gives 05:09.
    const Case cases[] = {
        {1h + 5min + 9s, "05:09"}, {1800s, "30:00"}, {59s, "00:59"}, {0s, "00:00"}, {-1s, "00:-01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cf::economy::CountdownText(c.remaining), c.text) << c.remaining.count();
    }
}

}  // namespace
