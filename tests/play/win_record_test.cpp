// The win reaches the preferences and the database as one: a kill between the two saves is made
// good on the next start, and making it good twice pays nothing more.
#include "play/win_record.h"

#include <gtest/gtest.h>

#include <memory>

#include "economy/coins_system.h"
#include "persistence/pending_amounts.h"
#include "persistence/sql_service.h"
#include "persistence/temp_folder.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "play/play_keys.h"

namespace cf::play {
namespace {

using persistence::kPendingAmountsKey;
using persistence::PendingAmount;

board::LevelData EggLevel() {
    board::LevelData level;
    level.Number = 9;
    level.Star1Score = 50;
    level.Star2Score = 80;
    level.Star3Score = 100;
    level.RewardCoins = 40;
    board::LevelGoalData eggs;
    eggs.Type = board::GoalType::CollectCollectibles;
    eggs.CollectibleType = board::CollectibleType::Egg;
    eggs.Amount = 4;
    level.Goals = {eggs};
    return level;
}

// A data folder with a preferences file and a database, reopened as a new start would.
class WinRecord : public ::testing::Test {
protected:
    void Start() {
        sql_.reset();
        store_ = std::make_unique<prefs::Preferences>(folder_.Path() / "prefs.json");
        sql_ = persistence::SQLService::Create(
            {folder_.Path(), persistence::testing::BuiltShippedDatabase()}, *store_);
        ASSERT_NE(sql_, nullptr);
    }
    void TearDown() override { sql_.reset(); }
    int Eggs() { return sql_->GetElementData("Egg")->Amount; }
    // This start's preferences.
    prefs::Preferences& Prefs() { return *store_; }

    persistence::testing::TempFolder folder_;
    std::unique_ptr<prefs::Preferences> store_;
    std::unique_ptr<persistence::SQLService> sql_;
};

TEST_F(WinRecord, AKillBetweenTheSavesIsMadeGoodOnceOnTheNextStart) {
    Start();
    const int before = Eggs();
    // The preferences saved with the win, the process gone before the database took its part.
    StageWinResult(Prefs(), EggLevel(), 120, sql_.get());
    ASSERT_TRUE(Prefs().Flush());
    EXPECT_EQ(Eggs(), before);

    Start();
    EXPECT_EQ(Eggs(), before + 4);
    EXPECT_FALSE(Prefs().Has(kPendingAmountsKey));
    EXPECT_EQ(Prefs().GetInt(keys::LevelReward(9)), 1);

    // Killed after the database commit but before the journal was cleared: applied again, the
    // absolute amounts change nothing.
    persistence::JournalAmounts(Prefs(), {{"Egg", before + 4}});
    ASSERT_TRUE(Prefs().Flush());
    Start();
    EXPECT_EQ(Eggs(), before + 4);
    // A replay of the level pays neither coins nor ingredients again.
    economy::CoinsSystem coins(Prefs(), std::make_shared<const board::GameConfiguration>());
    const int coinsBefore = coins.GetCoins();
    const WinResult again = RecordWin(EggLevel(), 130, sql_.get(), coins);
    EXPECT_EQ(again.rewardCoins, 0);
    EXPECT_EQ(coins.GetCoins(), coinsBefore);
    Start();
    EXPECT_EQ(Eggs(), before + 4);
}

TEST_F(WinRecord, TheWinningMoveSavesEverythingAndTheBoostersOnlyAddTheirPart) {
    Start();
    economy::CoinsSystem coins(Prefs(), std::make_shared<const board::GameConfiguration>());
    const int coinsBefore = coins.GetCoins();
    Prefs().SetInt("next_level", 9);
    const WinResult atWin = RecordWin(EggLevel(), 90, sql_.get(), coins);
    EXPECT_FALSE(Prefs().HasUnsavedChanges()) << "saved at the winning move";
    EXPECT_EQ(atWin.stars, 2);
    EXPECT_EQ(atWin.rewardCoins, 0);

    // The end-of-level boosters take it to three stars: the reward and the eggs, once.
    const WinResult whole = RecordLaterScore(EggLevel(), 110, atWin, sql_.get(), coins);
    EXPECT_EQ(whole.stars, 3);
    EXPECT_EQ(whole.rewardCoins, 40);
    EXPECT_EQ(coins.GetCoins(), coinsBefore + 40);
    EXPECT_FALSE(Prefs().HasUnsavedChanges());

    Start();
    prefs::Preferences& stored = Prefs();
    EXPECT_EQ(stored.GetInt("next_level"), 10);
    EXPECT_EQ(stored.GetInt(keys::LevelStars(9)), 3);
    EXPECT_EQ(stored.GetInt(keys::LevelScore(9)), 110);
    EXPECT_EQ(stored.GetInt(keys::LevelReward(9)), 1);
    EXPECT_EQ(Eggs(), 4);
    economy::CoinsSystem coinsNow(stored, std::make_shared<const board::GameConfiguration>());
    EXPECT_EQ(RecordLaterScore(EggLevel(), 110, whole, sql_.get(), coinsNow).rewardCoins, 40)
        << "no higher score: the popup shows the win as stored";
}

TEST(PendingAmounts, OnlyWellFormedJournalsDecode) {
    std::vector<PendingAmount> out;
    EXPECT_TRUE(persistence::DecodePendingAmounts("Egg=17;Milk=-2", out));
    EXPECT_EQ(out, (std::vector<PendingAmount>{{"Egg", 17}, {"Milk", -2}}));
    EXPECT_EQ(persistence::EncodePendingAmounts(out), "Egg=17;Milk=-2");
    for (const char* bad : {"Egg", "=3", "Egg=", "Egg=3;", "Egg=3x", "Egg=99999999999"}) {
        EXPECT_FALSE(persistence::DecodePendingAmounts(bad, out)) << bad;
    }
}

TEST(PendingAmounts, AJournalTheDatabaseRefusesIsDroppedWithAWord) {
    persistence::testing::TempFolder folder;
    prefs::Preferences store;
    auto sql = persistence::SQLService::Create(
        {folder.Path(), persistence::testing::BuiltShippedDatabase()}, store);
    store.SetString(kPendingAmountsKey, "Egg=5;Unobtainium=3");
    log::Capture capture;
    persistence::ApplyPendingAmounts(store, sql.get());
    EXPECT_EQ(capture.ErrorCount(), 1) << capture.Text();
    EXPECT_FALSE(store.Has(kPendingAmountsKey));
    EXPECT_EQ(sql->GetElementData("Egg")->Amount, 0) << "one transaction: nothing applied";
}

}  // namespace
}  // namespace cf::play
