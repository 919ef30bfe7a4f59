#include <gtest/gtest.h>

#include "persistence/sql_service.h"
#include "persistence/temp_folder.h"
#include "platform/prefs/preferences.h"
#include "ui/popup.h"
#include "ui/popup_kit.h"
#include "village/app_fixture.h"
#include "village/cake_library_popup.h"
#include "village/cake_stock.h"
#include "village/level_screen.h"

namespace cf::village {
namespace {

using test::AppFixture;
using test::AppOptions;

// The game from its home screen with a database of its own, the cake library open over the
// level map.
class CakeLibrary : public ::testing::Test {
protected:
    void Open(AppOptions options = {}) {
        // Opened before the game, with no win journalled to apply.
        sql = persistence::SQLService::Create(
            {folder.Path(), persistence::testing::BuiltShippedDatabase()}, noJournal);
        ASSERT_NE(sql, nullptr);
        // The library opens from the map's cake button, which the tutorials would cover.
        options.prefs.emplace_back("tut_enabled", 1);
        app = std::make_unique<AppFixture>(std::move(options));
        for (const auto& [element, amount] : stock) {
            SetStock(element, amount);
        }
        for (const auto& [cake, level] : rows) {
            sql->AddCakeRecipe({.ID = 0, .CakeID = cake, .Level = level});
        }
        app->Press("HomeScreen", "play");
        app->Press("MainScreen", "map");
        app->Press("LevelScreen", "cake");
        app->game->RunFor(0.1);
        ASSERT_NE(Popup(), nullptr);
    }

    CakeLibraryPopup* Popup() {
        const scene::ObjectId root = app->game->FindOpenPopup("CakeLibraryPopup");
        return dynamic_cast<CakeLibraryPopup*>(ui::FindPopup(app->game->Engine().scene, root));
    }
    nlohmann::ordered_json Dump() { return Popup()->Dump(); }
    void SetStock(const std::string& element, int amount) {
        auto row = sql->GetElementData(element);
        row->Amount = amount;
        sql->UpdateElementData(*row);
    }
    int Stock(const std::string& element) { return sql->GetElementData(element)->Amount; }
    int Level(const std::string& cake) { return sql->GetCakeRecipe(cake)->Level; }
    void Upgrade() {
        app->Press("CakeLibraryPopup", "upgrade");
        app->game->RunFor(0.5);
    }

    persistence::testing::TempFolder folder;
    prefs::Preferences noJournal;
    std::unique_ptr<persistence::SQLService> sql;
    std::unique_ptr<AppFixture> app;
    std::vector<std::pair<std::string, int>> stock;
    std::vector<std::pair<std::string, int>> rows;
};

TEST_F(CakeLibrary, FirstOpeningOpensCake1AndShowsItsFirstStage) {
    Open();
    ASSERT_TRUE(sql->GetCakeRecipe("Cake1"));
    EXPECT_EQ(Level("Cake1"), 0);
    EXPECT_EQ(sql->GetCakeRecipes().Fetch().size(), 1U);
    const auto dump = Dump();
    EXPECT_EQ(dump["selected"], 0);
    EXPECT_EQ(dump["upgrade"], "disabled");
    const auto& cost = Popup()->GameData().recipesData[0].Items[0].Unlock;
    for (std::size_t g = 0; g < cost.size() && g < dump["slots"].size(); ++g) {
        const auto& slot = dump["slots"][g];
        EXPECT_EQ(slot["shown"], cost[g].Amount > 0) << g;
        if (cost[g].Amount > 0) {
            EXPECT_EQ(slot["element"], cost[g].ElementID);
            EXPECT_EQ(slot["text"], "0/" + std::to_string(cost[g].Amount));
            EXPECT_EQ(slot["red"], true);
        }
    }
    EXPECT_EQ(dump["items"][0]["look"], "locked");
    EXPECT_EQ(dump["items"][0]["clickable"], true);
    EXPECT_EQ(dump["items"][1]["clickable"], false);
    EXPECT_EQ(dump["scroll"], 0.0);
    EXPECT_EQ(ui::kit::GetSprite(
                  app->game->Engine().scene,
                  ui::kit::FindButton(app->game->Engine().scene, Popup()->Root(), "cake/0")),
              "cake_item_frame");
}

// The ingredients stage `stage` of Cake1 asks for, as stock entries.
std::vector<std::pair<std::string, int>> Cake1Cost(int stage) {
    std::vector<std::pair<std::string, int>> cost;
    for (const CakeUnlockItem& entry :
         LoadShippedCatalogue()->recipesData[0].Items[static_cast<std::size_t>(stage)].Unlock) {
        if (entry.Amount > 0) {
            cost.emplace_back(entry.ElementID, entry.Amount);
        }
    }
    return cost;
}

TEST_F(CakeLibrary, PayingExactlyLeavesNothingAndShowsTheNextStageAfterTheCelebration) {
    stock = Cake1Cost(0);
    ASSERT_FALSE(stock.empty());
    stock.emplace_back("Cake", 7);  // not asked for: untouched
    Open();
    const auto ready = Dump();
    ASSERT_EQ(ready["upgrade"], "enabled");
    for (const auto& slot : ready["slots"]) {
        EXPECT_EQ(slot["red"], false) << slot;  // exactly enough is not short
    }
    app->Press("CakeLibraryPopup", "upgrade");
    EXPECT_EQ(Level("Cake1"), 1);
    for (const auto& [element, amount] : Cake1Cost(0)) {
        EXPECT_EQ(Stock(element), 0) << element;
    }
    EXPECT_EQ(Stock("Cake"), 7);
    // During the celebration a second press pays nothing.
    app->Press("CakeLibraryPopup", "upgrade");
    EXPECT_EQ(Level("Cake1"), 1);
    app->game->RunFor(0.5);
    const auto dump = Dump();
    EXPECT_EQ(dump["items"][0]["look"], "stage1");
    // Stage 2 asks for what the player no longer holds.
    const auto next = Cake1Cost(1);
    EXPECT_EQ(dump["upgrade"], Stock(next[0].first) >= next[0].second ? "enabled" : "disabled");
    EXPECT_EQ(dump["slots"][0]["element"], next[0].first);
    EXPECT_EQ(dump["slots"][0]["text"],
              std::to_string(Stock(next[0].first)) + "/" + std::to_string(next[0].second));
}

TEST_F(CakeLibrary, CompletingStage3ChecksTheEntryAndOpensTheNext) {
    rows = {{"Cake1", 2}};
    stock = Cake1Cost(2);
    Open();
    Upgrade();
    EXPECT_EQ(Level("Cake1"), 3);
    const auto dump = Dump();
    EXPECT_EQ(dump["upgrade"], "hidden");
    for (const auto& slot : dump["slots"]) {
        EXPECT_EQ(slot["shown"], false);
    }
    EXPECT_EQ(dump["items"][0]["look"], "finished");
    EXPECT_EQ(dump["items"][1]["clickable"], true);
    EXPECT_EQ(dump["items"][2]["clickable"], false);
    // The next recipe opens (a row at level 0) when it is chosen.
    EXPECT_FALSE(sql->GetCakeRecipe("Cake2"));
    app->Press("CakeLibraryPopup", "cake/1");
    EXPECT_EQ(Level("Cake2"), 0);
    EXPECT_EQ(app->Prefs().GetInt(kCurrentCakeKey), 1);
    EXPECT_EQ(Dump()["selected"], 1);
}

TEST_F(CakeLibrary, ClickingTheSelectedEntryDoesNothing) {
    Open();
    const auto [element, amount] = Cake1Cost(0)[0];
    SetStock(element, amount);
    app->Press("CakeLibraryPopup", "cake/0");
    // Not shown again: the slot still reads the stock of the first showing.
    EXPECT_EQ(Dump()["slots"][0]["text"], "0/" + std::to_string(amount));
}

TEST_F(CakeLibrary, TheListScrollsToTheCurrentRecipe) {
    EXPECT_FLOAT_EQ(CakeLibraryPopup::ScrollTarget(0, 20), 0.0f);
    EXPECT_FLOAT_EQ(CakeLibraryPopup::ScrollTarget(19, 20), 1.0f);
    EXPECT_FLOAT_EQ(CakeLibraryPopup::ScrollTarget(17, 20), 1.0f);
    EXPECT_FLOAT_EQ(CakeLibraryPopup::ScrollTarget(5, 20), 5.0f / 17.0f);
    rows = {{"Cake20", 0}};
    Open({.prefs = {{"current_cake", 19}}});
    EXPECT_EQ(Dump()["selected"], 19);
    EXPECT_EQ(Dump()["scroll"], 1.0);
    // The last entries are in view and take the press; the first ones are scrolled away.
    scene::Scene& scene = app->game->Engine().scene;
    EXPECT_TRUE(scene.ActiveInHierarchy(ui::kit::FindButton(scene, Popup()->Root(), "cake/19")));
    EXPECT_FALSE(scene.ActiveInHierarchy(ui::kit::FindButton(scene, Popup()->Root(), "cake/0")));
}

TEST_F(CakeLibrary, TheLevelMapShowsTheRecipeInProgressOverItsCakeButton) {
    rows = {{"Cake1", 2}};
    Open();
    EXPECT_EQ(app->CurrentAs<LevelScreen>().CakeUpdateSprite(), "cake_1_2");
}

TEST(CakeUpdate, ShowsTheRecipeInProgressOrTheFinishedPreviousCake) {
    persistence::testing::TempFolder folder;
    prefs::Preferences stored;
    auto sql = persistence::SQLService::Create(
        {folder.Path(), persistence::testing::BuiltShippedDatabase()}, stored);
    ASSERT_NE(sql, nullptr);
    CakeGameData data;
    for (int n = 0; n < 4; ++n) {
        CakeRecipe recipe{"Cake" + std::to_string(n + 1), n, {}};
        for (int s = 1; s <= 3; ++s) {
            recipe.Items.push_back(
                {0, "cake_" + std::to_string(n + 1) + "_" + std::to_string(s), "", {}});
        }
        data.recipesData.push_back(recipe);
    }
    EXPECT_EQ(CakeUpdatePicture(data, sql.get(), stored), std::nullopt);  // no row
    sql->AddCakeRecipe({.ID = 0, .CakeID = "Cake1", .Level = 0});
    EXPECT_EQ(CakeUpdatePicture(data, sql.get(), stored), std::nullopt);  // first, not started
    sql->AddCakeRecipe({.ID = 0, .CakeID = "Cake3", .Level = 0});
    stored.SetInt("current_cake", 2);
    EXPECT_EQ(CakeUpdatePicture(data, sql.get(), stored), "cake_2_3");
    auto row = sql->GetCakeRecipe("Cake3");
    row->Level = 2;
    sql->UpdateCakeRecipe(*row);
    EXPECT_EQ(CakeUpdatePicture(data, sql.get(), stored), "cake_3_2");
    EXPECT_EQ(CakeUpdatePicture(data, nullptr, stored), std::nullopt);
}

}  // namespace
}  // namespace cf::village
