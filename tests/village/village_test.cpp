#include <gtest/gtest.h>

#include <filesystem>

#include "persistence/sql_service.h"
#include "platform/prefs/preferences.h"
#include "ui/animated_button.h"
#include "ui/popup_kit.h"
#include "village/app_fixture.h"
#include "village/building_upgrade_popup.h"
#include "village/decoration_popup.h"
#include "village/main_screen.h"

namespace cf::village {
namespace {

using test::AppFixture;

std::vector<persistence::CakeShopExterior> Rows(
    persistence::RowList<persistence::CakeShopExterior> list) {
    std::vector<persistence::CakeShopExterior> rows;
    for (const auto& row : list) {
        rows.push_back(row);
    }
    return rows;
}

// The village with the Store built and a database in a fresh folder; stars and level as given.
class VillageTest : public ::testing::Test {
protected:
    void Open(int nextLevel = 60, int stars = 30,
              std::vector<std::pair<std::string, std::int32_t>> more = {}) {
        std::vector<std::pair<std::string, std::int32_t>> prefs = {{"next_level", nextLevel},
                                                                   {"player_stars", stars},
                                                                   {"tut_firstPlay", 1},
                                                                   {"tut_unlockStore", 1}};
        prefs.insert(prefs.end(), more.begin(), more.end());
        app = std::make_unique<AppFixture>(test::AppOptions{
            .prefs = prefs,
            .database = persistence::DatabaseLocation{
                .dataFolder = folder,
                .shippedDatabase = persistence::ShippedDatabasePath(CRUMBFOLD_BUILD_ASSETS)}});
        app->Press("HomeScreen", "play");
        ASSERT_EQ(app->Current().Name(), "MainScreen");
    }
    void TearDown() override {
        app.reset();
        std::filesystem::remove_all(folder);
    }

    MainScreen& Screen() { return app->CurrentAs<MainScreen>(); }
    VillageContent& Village() { return Screen().Village(); }
    persistence::SQLService& Db() { return *persistence::SQLService::instance(); }
    int Stars() { return app->Prefs().GetInt("player_stars"); }
    const DecorationGroup& Group(DecorationType type) {
        return Village().Groups()[static_cast<std::size_t>(type)];
    }
    std::vector<std::string> Items(DecorationType type) {
        std::vector<std::string> names;
        for (const auto& place : Group(type).places) {
            names.push_back(place->GetExteriorItem() ? place->GetExteriorItem()->Name : "-");
        }
        return names;
    }
    // From the Store through the popup's row to a finished apply.
    void Place(const std::string& row, const std::string& button = "PriceTag") {
        app->Press("MainScreen", "Store");
        app->game->RunUntilIdle(5);
        app->Press("DecorationPopup", row + "/" + button);
        app->game->RunUntilIdle(5);
        app->Press("DecorationPositionOverlay", "apply");
        app->game->RunUntilIdle(5);
    }
    int Using(const std::string& name) { return Db().GetExterior(name).value().Using; }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("village_test_" + std::to_string(::getpid()));
    std::unique_ptr<AppFixture> app;
};

TEST_F(VillageTest, TheFirstPurchaseOfAKindPaysOnceAndShowsItAtEveryPlace) {
    Open(60, 30);
    Place("OakTree");
    EXPECT_EQ(Stars(), 27);
    EXPECT_EQ(Items(DecorationType::Tree), std::vector<std::string>(4, "OakTree"));
    const auto rows = Rows(Db().GetExteriorDBList());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ExteriorID, "OakTree");
    EXPECT_EQ(rows[0].Using, 1);
    EXPECT_FALSE(Village().Overlay().Shown());

    // Another tree replaces it: paid once more, exactly one tree shown.
    Place("PineTree");
    EXPECT_EQ(Stars(), 22);
    EXPECT_EQ(Using("PineTree"), 1);
    EXPECT_EQ(Using("OakTree"), 0);
    // Back to the owned oak: nothing paid, the two rows swap.
    Place("OakTree", "Select");
    EXPECT_EQ(Stars(), 22);
    EXPECT_EQ(Using("OakTree"), 1);
    EXPECT_EQ(Using("PineTree"), 0);
    // The oak again while it is shown: nothing changes.
    Place("OakTree", "Select");
    EXPECT_EQ(Stars(), 22);
    EXPECT_EQ(Using("OakTree"), 1);
    EXPECT_EQ(Rows(Db().GetExteriorDBList()).size(), 2u);
}

TEST_F(VillageTest, CancellingTheFirstPlacementLeavesTheMarkersAndReopensThePopup) {
    Open();
    app->Press("MainScreen", "Store");
    app->game->RunUntilIdle(5);
    app->Press("DecorationPopup", "RoundBush/PriceTag");
    EXPECT_TRUE(Village().Overlay().Shown());
    EXPECT_TRUE(Group(DecorationType::Bush).places[0]->Blinking());
    app->Press("DecorationPositionOverlay", "cancel");
    app->game->RunUntilIdle(5);
    EXPECT_FALSE(Village().Overlay().Shown());
    EXPECT_EQ(app->game->OpenPopups(), std::vector<std::string>{"DecorationPopup"});
    EXPECT_TRUE(app->game->Engine().scene.ActiveSelf(Group(DecorationType::Bush).root));
    for (const auto& place : Group(DecorationType::Bush).places) {
        EXPECT_TRUE(place->MarkerShown());
        EXPECT_EQ(place->GetSample(), nullptr);
    }
    EXPECT_EQ(Stars(), 30);
    EXPECT_TRUE(Rows(Db().GetExteriorDBList()).empty());
}

TEST_F(VillageTest, PavingLandsEverywhereAtOnceOtherKindsPlaceByPlace) {
    Open();
    const CakeGameData& catalogue = *Village().Catalogue();
    VillageContent& village = Village();
    village.OpenDecorationOverlay(*catalogue.FindItem("CobbleTile"));
    village.Overlay().OnApplyButtonPressed();
    EXPECT_EQ(Items(DecorationType::Tile), std::vector<std::string>(5, "CobbleTile"));
    EXPECT_FALSE(village.Overlay().Shown());

    village.OpenDecorationOverlay(*catalogue.FindItem("RoundBush"));
    village.Overlay().OnApplyButtonPressed();
    const auto& bushes = Group(DecorationType::Bush).places;
    // Place i starts dropping at 0.1 i s and shows the bush 0.5 s later; the sequence itself
    // ends after the four 0.1 s steps.
    app->game->RunFor(0.2);
    EXPECT_TRUE(village.Overlay().applyingExt);
    village.Overlay().OnCancelButtonPressed();  // ignored while applying
    app->game->RunFor(0.32);
    EXPECT_FALSE(village.Overlay().applyingExt);
    EXPECT_EQ(bushes[0]->ShownSprite(), "deco_round_bush");
    EXPECT_TRUE(bushes[1]->Dropping());
    EXPECT_EQ(bushes[3]->ShownSprite(), "");
    app->game->RunFor(0.4);
    EXPECT_EQ(Items(DecorationType::Bush), std::vector<std::string>(4, "RoundBush"));
    EXPECT_FALSE(village.Overlay().applyingExt);
}

TEST_F(VillageTest, BenchesAtFlippedPlacesShowTheMirroredPicture) {
    Open();
    Place("WoodBench");
    const auto& benches = Group(DecorationType::Bench).places;
    ASSERT_FALSE(benches[0]->flip());
    ASSERT_TRUE(benches[1]->flip());
    EXPECT_EQ(benches[0]->ShownSprite(), "deco_wood_bench");
    EXPECT_EQ(benches[1]->ShownSprite(), "deco_wood_bench_flipped");
}

TEST_F(VillageTest, PopupRowsFollowLevelStarsAndOwnership) {
    for (const auto& [native, shown] : {std::pair{ui::Vec2{500, 100}, ui::Vec2{250, 50}},
                                        std::pair{ui::Vec2{200, 100}, ui::Vec2{200, 100}},
                                        std::pair{ui::Vec2{300, 600}, ui::Vec2{125, 250}}}) {
        EXPECT_FLOAT_EQ(FitIcon(native).x, shown.x);
        EXPECT_FLOAT_EQ(FitIcon(native).y, shown.y);
    }
    // OakTree has Level 4: on sale at next level 5, not 4. CobbleTile costs 4 stars.
    for (const auto& [next, qualifies] : {std::pair{4, false}, std::pair{5, true}}) {
        Open(next, 3, {{"tut_buyDecoration", 1}});  // the Store's tutorial already done
        app->Press("MainScreen", "Store");
        app->game->RunUntilIdle(5);
        auto* popup = Screen().TopPopup<DecorationPopup>();
        ASSERT_NE(popup, nullptr);
        const ExteriorItem* oak = popup->Row("OakTree");
        EXPECT_EQ(oak->LevelQualify(), qualifies);
        scene::Scene& scene = app->game->Engine().scene;
        EXPECT_EQ(scene.ActiveSelf(oak->lockIcon), !qualifies);
        EXPECT_EQ(ui::kit::GetSprite(scene, popup->Row("CobbleTile")->priceTag),
                  ui::kit::ButtonSprite(ui::kit::ButtonColor::Grey));
        // Sorted by level, then price.
        for (std::size_t i = 1; i < popup->Rows().size(); ++i) {
            const auto& a = popup->Rows()[i - 1]->Item();
            const auto& b = popup->Rows()[i]->Item();
            EXPECT_TRUE(a.Level < b.Level || (a.Level == b.Level && a.Price <= b.Price));
        }
        app->Press("DecorationPopup", "CobbleTile/PriceTag");  // too few stars: nothing
        EXPECT_FALSE(Village().Overlay().Shown());
        app->Press("DecorationPopup", "OakTree/PriceTag");
        EXPECT_EQ(Village().Overlay().Shown(), qualifies);
        app.reset();
        std::filesystem::remove_all(folder);
    }
}

TEST_F(VillageTest, TheCameraStartsOnTheBuildingAPendingTutorialNeeds) {
    Open(5, 0);
    const float store =
        app->game->Engine().scene.LocalPosition(Village().FindBuilding("Store")->Root()).y;
    EXPECT_FLOAT_EQ(Village().Camera().Position(), store);
    app.reset();
    Open(5, 0, {{"tut_buyDecoration", 1}});
    EXPECT_FLOAT_EQ(Village().Camera().Position(), Village().Camera().minPosition());
}

TEST_F(VillageTest, AClickAfterADragOnABuildingOpensNothing) {
    Open();
    const float before = Village().Camera().Position();
    const ui::Vec2 store =
        ui::WorldRect(app->game->Engine().scene, Village().FindBuilding("Store")->Root()).center;
    const auto at = [&](float dy) {
        const render::Vec2 point =
            app->game->Shell().Context().canvas.CanvasToScreen({store.x, store.y + dy});
        input::PointerState pointer;
        pointer.x = point.x;
        pointer.y = point.y;
        return pointer;
    };
    input::PointerState pointer = at(0);
    pointer.wentDown = pointer.held = true;
    app->game->Frame(pointer);
    for (int i = 1; i <= 10; ++i) {
        pointer = at(-8.0f * static_cast<float>(i));
        pointer.held = true;
        app->game->Frame(pointer);
    }
    pointer.held = false;
    pointer.wentUp = true;
    app->game->Frame(pointer);
    app->game->RunFor(1.0);
    EXPECT_TRUE(app->game->OpenPopups().empty());
    EXPECT_NE(Village().Camera().Position(), before);
    // A plain tap still opens it.
    app->Press("MainScreen", "Store");
    app->game->RunUntilIdle(5);
    EXPECT_EQ(app->game->OpenPopups(), std::vector<std::string>{"DecorationPopup"});
}

TEST_F(VillageTest, AnUpgradeTakesCoinsAndRaisesTheStoredLevelOnlyWhenAffordable) {
    Open(60, 0, {{"num_coins", 100}});
    app->Press("MainScreen", "Store/upgrade");
    app->game->RunUntilIdle(5);
    auto* popup = Screen().TopPopup<UpgradeBuildingPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Cost(), 300);
    app->Press("UpgradeBuildingPopup", "upgrade");
    EXPECT_EQ(Db().GetBuildingData("Store")->Level, 1);
    EXPECT_EQ(app->Prefs().GetInt("num_coins"), 100);
    EXPECT_NE(Screen().TopPopup<UpgradeBuildingPopup>(), nullptr);

    app->Prefs().SetInt("num_coins", 500);
    app->game->RunFor(ui::AnimatedButton::BlockTime);
    app->Press("UpgradeBuildingPopup", "upgrade");
    app->game->RunUntilIdle(5);
    EXPECT_EQ(Db().GetBuildingData("Store")->Level, 2);
    EXPECT_EQ(app->Prefs().GetInt("num_coins"), 200);
    EXPECT_EQ(Village().Dump()["buildings"]["Store"]["level"], 2);
    EXPECT_TRUE(app->game->OpenPopups().empty());
}

TEST_F(VillageTest, DecorationsComeBackAfterARestartAndUnknownRowsAreIgnored) {
    Open();
    Place("OakTree");
    Db().AddExterior({.ID = 0, .ExteriorID = "NoSuchThing", .Using = 1});
    app.reset();
    Open();
    EXPECT_EQ(Items(DecorationType::Tree), std::vector<std::string>(4, "OakTree"));
    const auto dump = Village().Dump();
    EXPECT_EQ(dump["groups"][0]["shown"], true);
    EXPECT_EQ(dump["groups"][1]["shown"], false);
    EXPECT_TRUE(dump["overlay"].is_null());
}

}  // namespace
}  // namespace cf::village
