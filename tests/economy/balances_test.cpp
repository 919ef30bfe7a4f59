#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "economy/coins_system.h"
#include "economy/economy_keys.h"
#include "economy/handler_list.h"
#include "economy/star_system.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"

namespace {

using cf::economy::CoinsSystem;
using cf::economy::StarSystem;

class BalancesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto config = std::make_shared<cf::board::GameConfiguration>();
        config->InitialCoins = 200;
        config_ = config;
    }
    cf::prefs::Preferences& Prefs() { return store_; }

    cf::prefs::Preferences store_;
    std::shared_ptr<const cf::board::GameConfiguration> config_;
};

TEST_F(BalancesTest, FirstTouchStoresTheStartingBalance) {
    CoinsSystem coins(store_, config_);
    StarSystem stars(store_);
    EXPECT_FALSE(Prefs().Has("num_coins"));
    EXPECT_EQ(coins.GetCoins(), 200);
    EXPECT_EQ(Prefs().GetInt("num_coins", -1), 200);
    EXPECT_EQ(stars.GetStars(), 0);
    EXPECT_TRUE(Prefs().Has("player_stars"));

    // A gain on an absent key starts from the starting balance too.
    Prefs().DeleteAll();
    coins.BuyCoins(50);
    EXPECT_EQ(Prefs().GetInt("num_coins"), 250);
    stars.EarnStars(3);
    EXPECT_EQ(Prefs().GetInt("player_stars"), 3);
}

TEST_F(BalancesTest, ChangesClampAndNotifyTheNewBalance) {
    struct Case {
        int stored;
        int change;  // > 0 gains, < 0 spends its magnitude
        int expected;
    };
    const Case cases[] = {
        {20, -30, 0},  // spending more than there is leaves 0
        {100, -100, 0},
        {100, -1, 99},
        {2147483600, 1000, 2147483647},  // a huge gain stops at the largest value
    };
    for (const Case& c : cases) {
        CoinsSystem coins(store_, config_);
        StarSystem stars(store_);
        std::vector<int> coinNews;
        std::vector<int> starNews;
        coins.Subscribe([&](int balance) { coinNews.push_back(balance); });
        stars.Subscribe([&](int balance) { starNews.push_back(balance); });
        Prefs().SetInt(cf::economy::Keys::NumCoins, c.stored);
        Prefs().SetInt(cf::economy::Keys::PlayerStars, c.stored);
        if (c.change > 0) {
            coins.BuyCoins(c.change);
            stars.EarnStars(c.change);
        } else {
            coins.SpendCoins(-c.change);
            stars.SpendStars(-c.change);
        }
        EXPECT_EQ(Prefs().GetInt("num_coins"), c.expected) << c.stored << " " << c.change;
        EXPECT_EQ(Prefs().GetInt("player_stars"), c.expected) << c.stored << " " << c.change;
        EXPECT_EQ(coinNews, std::vector<int>{c.expected});
        EXPECT_EQ(starNews, std::vector<int>{c.expected});
    }
}

TEST_F(BalancesTest, UnsubscribedHandlersHearNothing) {
    CoinsSystem coins(store_, config_);
    int calls = 0;
    const auto id = coins.Subscribe([&](int) { ++calls; });
    coins.BuyCoins(1);
    coins.Unsubscribe(id);
    coins.BuyCoins(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(BalancesTest, MissingConfigurationIsReportedAndCoinsStillWork) {
    cf::log::Capture capture;
    CoinsSystem coins(store_, nullptr);
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_NE(capture.Text().find("CoinsSystem"), std::string::npos) << capture.Text();
    coins.BuyCoins(5);
    EXPECT_EQ(Prefs().GetInt("num_coins"), 5);
}

TEST(HandlerListTest, HandlersMayChangeTheListWhileBeingCalled) {
    cf::economy::HandlerList<int> list;
    std::vector<std::string> calls;
    cf::economy::HandlerId second;
    list.Add([&](int) {
        calls.push_back("first");
        list.Remove(second);  // not called later in this raise
        list.Add([&](int) { calls.push_back("added"); });
    });
    second = list.Add([&](int) { calls.push_back("second"); });
    // Removal acts at once, addition from the next raise: second is skipped and added is not yet
    // called. The list then holds first and added, hence size 2.
    list.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(list.Size(), 2u);
    EXPECT_FALSE(list.Remove(second));

    calls.clear();
    // The first handler adds another one during this raise too, but that one has to wait as well,
    // so "added" is heard once.
    list.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
