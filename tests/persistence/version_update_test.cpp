#include "persistence/version_update.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "persistence/temp_folder.h"
#include "platform/log/log.h"

namespace cf::persistence {
namespace {

using testing::BuiltShippedDatabase;
using testing::TempFolder;

// TutorialKeysSet reports keys in this order, so expected lists must follow it.
const char* const kTutorialKeys[] = {"tut_unlockStore", "tut_buyDecoration", "tut_unlockLab",
                                     "tut_buyCake",     "tut_unlockShop",    "tut_buyPowerup"};

// Levels 1 to 12: level n asks for n eggs; level 3 also for 5 milk; level 4 for no ingredient;
// level 10, which a player at next level 10 has not won, for 100 sugar.
std::optional<std::vector<IngredientGoal>> TestLevelGoals(std::int32_t level) {
    if (level < 1 || level > 12) {
        // No value means the level cannot be read, which is reported as an error; the empty list
        // of level 4 is a valid answer.
        return std::nullopt;
    }
    switch (level) {
        case 3:
            return std::vector<IngredientGoal>{{"Egg", 3}, {"Milk", 5}};
        case 4:
            return std::vector<IngredientGoal>{};
        case 10:
            return std::vector<IngredientGoal>{{"Sugar", 100}};
        default:
            return std::vector<IngredientGoal>{{"Egg", level}};
    }
}

class VersionUpdateTest : public ::testing::Test {
protected:
    std::map<std::string, std::int32_t> Amounts() {
        std::map<std::string, std::int32_t> amounts;
        for (const auto& element : sql->GetElements()) {
            amounts[element.ElementID] = element.Amount;
        }
        return amounts;
    }

    std::vector<std::string> TutorialKeysSet() {
        std::vector<std::string> set;
        for (const char* key : kTutorialKeys) {
            // Counts a key only when it holds 1, so an absent key and a stored 0 look the same
            // here.
            if (prefs.GetInt(key, 0) == 1) {
                set.push_back(key);
            }
        }
        return set;
    }

    TempFolder folder;
    prefs::Preferences prefs;
    std::unique_ptr<SQLService> sql =
        SQLService::Create({folder.Path(), BuiltShippedDatabase()}, prefs);
    std::vector<std::int32_t> levelsRead;
    IngredientGoalsOf goalsOf = [this](std::int32_t level) {
        levelsRead.push_back(level);
        return TestLevelGoals(level);
    };
};

TEST_F(VersionUpdateTest, NewInstallOnlyStoresTheVersion) {
    // With neither a version nor a next level stored there is no earlier progress to carry over,
    // so no goals are read and no key but the version is written.
    VersionUpdate(*sql, prefs, goalsOf);

    EXPECT_EQ(prefs.GetString("game_version"), "1.1.0");
    EXPECT_EQ(prefs.Keys().size(), 1u);
    EXPECT_TRUE(levelsRead.empty());
    EXPECT_EQ(Amounts()["Egg"], 0);
}

TEST_F(VersionUpdateTest, FirstVersionPlayerAtLevel10GetsLab) {
    prefs.SetInt("next_level", 10);
    prefs.SetString("game_version", "1.0.0");
    prefs.SetInt("current_cake", 4);

    VersionUpdate(*sql, prefs, goalsOf);

    EXPECT_EQ(TutorialKeysSet(), (std::vector<std::string>{"tut_unlockStore", "tut_buyDecoration",
                                                           "tut_unlockLab", "tut_buyCake"}));
    // Asks for the key itself, because it must not be written at all, not even as 0.
    EXPECT_FALSE(prefs.Has("tut_unlockShop"));
    // The default of -1 tells a stored 0 from a removed key.
    EXPECT_EQ(prefs.GetInt("current_cake", -1), 0);
    EXPECT_EQ(levelsRead, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Eggs of levels 1-9 except level 4: 45 - 4.
    const auto amounts = Amounts();
    EXPECT_EQ(amounts.at("Egg"), 41);
    EXPECT_EQ(amounts.at("Milk"), 5);
    // Level 10 is the next one to play and not yet won, so its 100 sugar must not be paid.
    EXPECT_EQ(amounts.at("Sugar"), 0);
    EXPECT_EQ(prefs.GetString("game_version"), "1.1.0");

    // The stored version now matches, so a second run changes no amount and reads no level.
    VersionUpdate(*sql, prefs, goalsOf);
    EXPECT_EQ(Amounts(), amounts);
    EXPECT_EQ(levelsRead.size(), 9u);
}

TEST_F(VersionUpdateTest, AbsentVersionCountsAsTheFirstAndLevel12UnlocksTheShop) {
    // A next level without a version marks a player of the first version, not a new install.
    prefs.SetInt("next_level", 12);

    VersionUpdate(*sql, prefs, goalsOf);

    EXPECT_EQ(TutorialKeysSet().size(), 6u);
    // Level 10 now lies below the next level and pays its sugar; level 11 is the last one read.
    EXPECT_EQ(Amounts().at("Sugar"), 100);
    EXPECT_EQ(levelsRead.back(), 11);
}

TEST_F(VersionUpdateTest, CurrentVersionIsNotMigratedAgain) {
    prefs.SetInt("next_level", 12);
    prefs.SetString("game_version", "1.1.0");

    VersionUpdate(*sql, prefs, goalsOf);

    EXPECT_TRUE(TutorialKeysSet().empty());
    EXPECT_TRUE(levelsRead.empty());
}

TEST_F(VersionUpdateTest, AMissingLevelOrIngredientRowIsReportedAndTheVersionStillStored) {
    // Levels 1 to 3 are read. Level 1 has no goals to read and gives one error, level 2 adds 2
    // eggs, and level 3 stops at Butter, which has no row, with the second error. The 3 eggs
    // listed after Butter are not added, so the total is 2.
    prefs.SetInt("next_level", 4);
    IngredientGoalsOf gapped =
        [](std::int32_t level) -> std::optional<std::vector<IngredientGoal>> {
        if (level == 1) {
            return std::nullopt;
        }
        if (level == 3) {
            return std::vector<IngredientGoal>{{"Butter", 1}, {"Egg", 3}};
        }
        return TestLevelGoals(level);
    };
    cf::log::Capture log;

    VersionUpdate(*sql, prefs, gapped);

    EXPECT_EQ(log.ErrorCount(), 2) << log.Text();
    // The space after the number keeps "level 10" or "level 11" from matching.
    EXPECT_NE(log.Text().find("level 1 "), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find("\"Butter\""), std::string::npos) << log.Text();
    EXPECT_EQ(Amounts().at("Egg"), 2);
    EXPECT_EQ(prefs.GetString("game_version"), "1.1.0");
}

}  // namespace
}  // namespace cf::persistence
