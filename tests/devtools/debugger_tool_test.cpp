#include "devtools/debugger_tool.h"

#include <gtest/gtest.h>

#include <map>

#include "devtools/debugger_button.h"
#include "devtools/time_scale.h"
#include "persistence/temp_folder.h"

namespace cf::devtools {
namespace {

using persistence::IngredientGoal;

// Level n asks for n eggs; level 3 also for 2 milk; there is no level 30.
std::optional<std::vector<IngredientGoal>> Goals(std::int32_t level) {
    if (level < 1 || level >= 30) {
        return std::nullopt;
    }
    std::vector<IngredientGoal> goals{{"Egg", level}};
    if (level == 3) {
        goals.push_back({"Milk", 2});
    }
    return goals;
}

class DebuggerToolTest : public ::testing::Test {
protected:
    DebuggerToolTest() { config.MaxLives = 5; }

    DebuggerTool MakeTool(persistence::SQLService* database) {
        return DebuggerTool({.prefs = prefs,
                             .sql = database,
                             .gameConfig = config,
                             .goalsOf = Goals,
                             .onProgressChanged = [this](std::string_view) { ++changes; }});
    }

    std::map<std::string, std::int32_t> Amounts() {
        std::map<std::string, std::int32_t> amounts;
        for (const auto& element : sql->GetElements()) {
            amounts[element.ElementID] = element.Amount;
        }
        return amounts;
    }

    persistence::testing::TempFolder folder;
    prefs::Preferences prefs;
    std::unique_ptr<persistence::SQLService> sql = persistence::SQLService::Create(
        {folder.Path(), persistence::testing::BuiltShippedDatabase()}, prefs);
    board::GameConfiguration config;
    int changes = 0;
};

TEST_F(DebuggerToolTest, NumberFieldsStoreOnlyDigits) {
    struct Case {
        std::string operation;
        std::string text;
        std::string key;
        std::optional<std::int32_t> stored;  // nothing: the key stays absent
    };
    const Case cases[] = {
        {"SetCoin", "500", "num_coins", 500},
        {"SetCoin", "0042", "num_coins", 42},
        {"SetCoin", "", "num_coins", std::nullopt},
        {"SetCoin", "-5", "num_coins", std::nullopt},
        {"SetCoin", "12a", "num_coins", std::nullopt},
        {"SetCoin", "99999999999", "num_coins", std::nullopt},
        {"SetStar", "37", "player_stars", 37},
        {"SetStar", "3.5", "player_stars", std::nullopt},
        {"SetCurrentCake", "1", "current_cake", 0},
        {"SetCurrentCake", "20", "current_cake", 19},
        {"SetCurrentCake", "0", "current_cake", std::nullopt},
        {"SetCurrentCake", "21", "current_cake", std::nullopt},
    };
    for (const Case& c : cases) {
        prefs.DeleteAll();
        DebuggerTool tool = MakeTool(sql.get());
        std::string error;
        ASSERT_TRUE(tool.Run(c.operation, c.text, error)) << error;
        if (c.stored) {
            EXPECT_EQ(prefs.GetInt(c.key, -1), *c.stored) << c.operation << " '" << c.text << "'";
        } else {
            EXPECT_FALSE(prefs.Has(c.key)) << c.operation << " '" << c.text << "'";
        }
    }
}

TEST_F(DebuggerToolTest, SetLevelStoresAndRebuildsProgressLikeTheMigration) {
    DebuggerTool tool = MakeTool(sql.get());
    tool.levelField = "10";
    tool.SetLevel();
    EXPECT_EQ(prefs.GetInt("next_level"), 10);
    EXPECT_EQ(prefs.GetInt("tut_unlockStore"), 1);
    EXPECT_EQ(prefs.GetInt("tut_buyCake"), 1);
    EXPECT_FALSE(prefs.Has("tut_unlockShop"));
    EXPECT_EQ(prefs.GetInt("current_cake", -1), 0);
    // Levels 1 to 9: 45 eggs, and level 3's milk.
    EXPECT_EQ(Amounts()["Egg"], 45);
    EXPECT_EQ(Amounts()["Milk"], 2);
    EXPECT_EQ(changes, 1);
}

TEST_F(DebuggerToolTest, ALevelFieldThatIsNotDigitsStoresNothingButStillRebuilds) {
    prefs.SetInt("next_level", 4);
    DebuggerTool tool = MakeTool(sql.get());
    tool.levelField = "12a";
    tool.SetLevel();
    EXPECT_EQ(prefs.GetInt("next_level"), 4);
    EXPECT_EQ(Amounts()["Egg"], 1 + 2 + 3);

    tool.levelField = "";
    tool.SetLevel();  // an empty field does nothing at all
    EXPECT_EQ(Amounts()["Egg"], 6);
}

TEST_F(DebuggerToolTest, RebuildWithoutADatabaseStillSetsTheTutorialSteps) {
    DebuggerTool tool = MakeTool(nullptr);
    tool.levelField = "12";
    tool.SetLevel();
    EXPECT_EQ(prefs.GetInt("tut_unlockShop"), 1);
    std::string error;
    EXPECT_TRUE(tool.Run("SetElements", "", error));  // logged, nothing to change
}

TEST_F(DebuggerToolTest, ElementsLivesAndTutorialToggle) {
    DebuggerTool tool = MakeTool(sql.get());
    tool.SetElements();
    for (const auto& [name, amount] : Amounts()) {
        EXPECT_EQ(amount, 99) << name;
    }
    prefs.SetInt("num_lives", 1);
    tool.ResetLives();
    EXPECT_EQ(prefs.GetInt("num_lives"), 5);

    std::string error;
    ASSERT_TRUE(tool.Run("SetTutorial", "1", error));
    EXPECT_EQ(prefs.GetInt("tut_enabled"), 1);
    EXPECT_EQ(prefs.GetInt("debug_toggle"), 1);
    DebuggerTool reopened = MakeTool(sql.get());
    reopened.Start();
    EXPECT_TRUE(reopened.tutorialToggle);
    ASSERT_TRUE(tool.Run("SetTutorial", "0", error));
    EXPECT_EQ(prefs.GetInt("tut_enabled", -1), 0);
    EXPECT_FALSE(tool.Run("SetTutorial", "yes", error));
    EXPECT_FALSE(tool.Run("SetGold", "5", error));
    EXPECT_NE(error.find("SetGold"), std::string::npos);
}

TEST_F(DebuggerToolTest, DeleteAllPreferencesReturnsToTheShippedState) {
    DebuggerTool tool = MakeTool(sql.get());
    prefs.SetInt("next_level", 30);
    prefs.SetInt("num_coins", 900);
    tool.SetTutorial(true);
    tool.SetElements();
    sql->AddExterior({.ExteriorID = "Bench1", .Using = 1});
    sql->AddCakeRecipe({.CakeID = "Cake1", .Level = 2});
    persistence::CakeShop store = sql->GetBuildingData("Store").value();
    store.Level = 3;
    sql->UpgradeBuilding(store);

    tool.DeleteAllPreferences();
    EXPECT_TRUE(prefs.Keys().empty());
    EXPECT_FALSE(tool.tutorialToggle);
    EXPECT_TRUE(sql->GetExteriorDBList().Fetch().empty());
    EXPECT_TRUE(sql->GetCakeRecipes().Fetch().empty());
    for (const auto& [name, amount] : Amounts()) {
        EXPECT_EQ(amount, 0) << name;
    }
    const auto buildings = sql->GetBuildings().Fetch();
    EXPECT_EQ(buildings.size(), 3u);
    for (const auto& building : buildings) {
        EXPECT_EQ(building.Level, 1) << building.ShopID;
    }
}

TEST(DebuggerButton, ATapTogglesTheMoreThanATapDragMovesOnly) {
    DebuggerButton button;
    button.Press(10, 10);
    button.Move(13, 12);  // within a tap's wobble
    button.Release();
    EXPECT_TRUE(button.PanelShown());

    button.Press(10, 10);
    button.Move(60, 90);
    EXPECT_TRUE(button.Dragging());
    button.Release();
    EXPECT_TRUE(button.PanelShown());
    EXPECT_FLOAT_EQ(button.x, 8.0f + 50.0f);
    EXPECT_FLOAT_EQ(button.y, 8.0f + 80.0f);

    button.Press(60, 90);
    button.Release();
    EXPECT_FALSE(button.PanelShown());
}

TEST(TimeScale, HoldsTheScaleEveryFrame) {
    tween::TweenEngine tweens;
    TimeScale scale(tweens, 0.5f);
    EXPECT_FLOAT_EQ(tweens.TimeScale(), 0.5f);
    tweens.SetTimeScale(1.0f);
    scale.Update();
    EXPECT_FLOAT_EQ(tweens.TimeScale(), 0.5f);
}

}  // namespace
}  // namespace cf::devtools
