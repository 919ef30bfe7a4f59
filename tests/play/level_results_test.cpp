#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/gameplay_constants.h"
#include "economy/economy_keys.h"
#include "persistence/sql_service.h"
#include "persistence/temp_folder.h"
#include "platform/prefs/preferences.h"
#include "play/level_results.h"
#include "play/play_keys.h"

namespace cf::play {
namespace {

// Round thresholds for the tables below: 49 earns no star, 50 one, 80 two and 100 three. The
// number selects the preference keys a win is stored under.
board::LevelData Level(int number) {
    board::LevelData level;
    level.Number = number;
    level.Star1Score = 50;
    level.Star2Score = 80;
    level.Star3Score = 100;
    level.RewardCoins = 40;
    return level;
}

struct WinCase {
    const char* name;
    // Stored before the win; -1 leaves the key absent.
    int storedStars;
    int starTotal;
    int paid;
    int best;
    int score;
    // After it.
    int stars;
    // `stars` is what this win earned, `levelStars` the best kept for the level, and `playerStars`
    // the total over all levels. They part when a replay does worse than before.
    int levelStars;
    int playerStars;
    int reward;
    int paidFlag;
    int bestScore;
    bool highScore;
};

class WinResults : public ::testing::TestWithParam<WinCase> {};

TEST_P(WinResults, StoreStarsRewardAndBestScore) {
    const WinCase& c = GetParam();
    prefs::Preferences stored;
    const auto store = [&](const std::string& key, int value) {
        if (value >= 0) {
            stored.SetInt(key, value);
        }
    };
    store(keys::LevelStars(7), c.storedStars);
    store(std::string(economy::Keys::PlayerStars), c.starTotal);
    store(keys::LevelReward(7), c.paid);
    store(keys::LevelScore(7), c.best);

    const WinResult result = StoreWinResult(stored, Level(7), c.score, nullptr);
    EXPECT_EQ(result.stars, c.stars);
    EXPECT_EQ(result.rewardCoins, c.reward);
    EXPECT_EQ(result.newHighScore, c.highScore);
    EXPECT_EQ(stored.GetInt(keys::LevelStars(7)), c.levelStars);
    EXPECT_EQ(stored.GetInt(economy::Keys::PlayerStars), c.playerStars);
    EXPECT_EQ(stored.GetInt(keys::LevelReward(7)), c.paidFlag);
    EXPECT_EQ(stored.GetInt(keys::LevelScore(7)), c.bestScore);
}

// The row's name becomes part of the test's name, which GoogleTest limits to letters, digits and
// underscores and requires to be unique. Thresholds are inclusive, as the rows scoring exactly 50,
// 80 and 100 show, but a high score has to beat the old best.
INSTANTIATE_TEST_SUITE_P(
    Table, WinResults,
    ::testing::Values(
        // name, stars total paid best score | stars levelStars total reward paid best high
        WinCase{"ZeroStarsStoreOnlyTheBestScore", -1, -1, -1, -1, 49, 0, 0, 0, 0, 0, 49, true},
        WinCase{"FirstOneStar", -1, 4, -1, -1, 50, 1, 1, 5, 0, 0, 50, true},
        WinCase{"ExactlyTheTwoStarScore", 1, 4, -1, 60, 80, 2, 2, 5, 0, 0, 80, true},
        WinCase{"OneStarNeverLowersTwo", 2, 5, -1, 95, 60, 1, 2, 5, 0, 0, 95, false},
        WinCase{"FirstThreeStarsPayTheReward", 1, 4, -1, 60, 100, 3, 3, 6, 40, 1, 100, true},
        WinCase{"ThreeStarsAgainPayNothing", 3, 6, 1, 120, 110, 3, 3, 6, 0, 1, 120, false},
        WinCase{"AScoreEqualToTheBestIsNoHighScore", 1, 1, -1, 70, 70, 1, 1, 1, 0, 0, 70, false}),
    [](const ::testing::TestParamInfo<WinCase>& test) { return std::string(test.param.name); });

TEST(WinResults, IngredientsAreCreditedOnTheFirstThreeStarFinishOnly) {
    prefs::Preferences stored;
    persistence::testing::TempFolder folder;
    auto sql = persistence::SQLService::Create(
        {folder.Path(), persistence::testing::BuiltShippedDatabase()}, stored);
    ASSERT_NE(sql, nullptr);
    board::LevelData level = Level(9);
    board::LevelGoalData eggs;
    eggs.Type = board::GoalType::CollectCollectibles;
    eggs.CollectibleType = board::CollectibleType::Egg;
    eggs.Amount = 4;
    board::LevelGoalData red;
    red.Type = board::GoalType::CollectTiles;
    red.Amount = 10;
    level.Goals = {eggs, red};
    const int before = sql->GetElementData("Egg")->Amount;

    StoreWinResult(stored, level, 80, sql.get());  // two stars: no credit
    EXPECT_EQ(sql->GetElementData("Egg")->Amount, before);
    StoreWinResult(stored, level, 100, sql.get());
    EXPECT_EQ(sql->GetElementData("Egg")->Amount, before + 4);
    StoreWinResult(stored, level, 130, sql.get());
    EXPECT_EQ(sql->GetElementData("Egg")->Amount, before + 4);
}

struct UnlockCase {
    int storedNext;  // -1: absent
    int won;
    int next;
    int unlocked;
};

TEST(LevelUnlock, OnlyAWinOfTheHighestLevelOpensTheNext) {
    const UnlockCase cases[] = {
        {-1, 1, 2, 1},  // absent reads as 1
        {5, 5, 6, 1},
        {6, 3, 6, 0},   // replaying an earlier level
        {-1, 4, 1, 0},  // not yet unlocked: nothing opens
    };
    for (const UnlockCase& c : cases) {
        prefs::Preferences stored;
        if (c.storedNext >= 0) {
            stored.SetInt(board::GameplayConstants::NextLevelPrefKey, c.storedNext);
        }
        RecordLevelUnlock(stored, c.won);
        SCOPED_TRACE("won " + std::to_string(c.won) + " with next " + std::to_string(c.storedNext));
        EXPECT_EQ(stored.GetInt(board::GameplayConstants::NextLevelPrefKey, 1), c.next);
        EXPECT_EQ(stored.GetInt(board::GameplayConstants::UnlockedNextLevelPrefKey), c.unlocked);
    }
}

}  // namespace
}  // namespace cf::play
