#include <gtest/gtest.h>

#include "persistence/database_file.h"
#include "platform/prefs/preferences.h"
#include "platform/temp_dir.h"
#include "ui/rect_transform.h"
#include "village/app_fixture.h"
#include "village/level_screen.h"
#include "village/level_tutorial.h"
#include "village/main_screen.h"
#include "village/main_tutorial.h"

namespace cf::tutorials {
namespace {

using test::AppFixture;
using village::LevelTutorial;
using village::MainTutorial;

// The game at the village (or, with `toMap`, the level map) from `prefs`, with a database.
class ScreenTutorials : public ::testing::Test {
protected:
    void Open(std::vector<std::pair<std::string, std::int32_t>> prefs, bool toMap = false) {
        app = std::make_unique<AppFixture>(test::AppOptions{
            .prefs = std::move(prefs),
            .database = persistence::DatabaseLocation{
                .dataFolder = folder.Path(),
                .shippedDatabase = persistence::ShippedDatabasePath(CRUMBFOLD_BUILD_ASSETS)}});
        app->Press("HomeScreen", "play");
        if (toMap) {
            app->Press("MainScreen", "map");
        }
        app->game->RunUntilIdle(10.0);
    }
    village::MainScreen& Village() { return app->CurrentAs<village::MainScreen>(); }
    village::LevelScreen& Map() { return app->CurrentAs<village::LevelScreen>(); }
    void Wheel(float notches) {
        input::PointerState pointer = app->game->Engine().pointer;
        pointer.wheel = notches;
        app->game->Frame(pointer);
        pointer.wheel = 0.0f;
        app->game->Frame(pointer);
    }
    void TapTarget(scene::ObjectId target) {
        ASSERT_FALSE(target.IsNull());
        app->game->Click(target);
        app->FinishScreenChange();
        app->game->RunUntilIdle(10.0);
    }

    cf::testing::TempDir folder;
    std::unique_ptr<AppFixture> app;
};

TEST_F(ScreenTutorials, TheVillageCameraHoldsStillUntilTheTutorialHasRemovedItself) {
    Open({{"next_level", 5}, {"tut_firstPlay", 1}, {"player_stars", 30}});
    MainTutorial* tutorial = Village().Tutorial();
    ASSERT_NE(tutorial, nullptr);
    village::VillageContent& village = Village().Village();
    const float start = village.Camera().Position();
    Wheel(3.0f);
    EXPECT_FLOAT_EQ(village.Camera().Position(), start);

    // The overlay finds the Store where the camera shows it.
    const village::Building* store = village.FindBuilding("Store");
    scene::Scene& scene = app->game->Engine().scene;
    const scene::Vec3 place = scene.LocalPosition(store->Root());
    const render::Vec2 onOverlay =
        tutorial->WorldToUISpace(tutorial->Overlay().root, {place.x, place.y});
    const ui::CanvasRect drawn = ui::WorldRect(scene, store->Root());
    EXPECT_NEAR(onOverlay.x, drawn.center.x, 0.01f);
    EXPECT_NEAR(onOverlay.y, drawn.center.y, 0.01f);

    TapTarget(tutorial->ShownTarget());              // the unlock
    TapTarget(Village().Tutorial()->ShownTarget());  // the Store's sentence
    TapTarget(Village().Tutorial()->ShownTarget());  // the decoration popup's price
    EXPECT_EQ(Village().Tutorial(), nullptr);
    app->Press("DecorationPositionOverlay", "cancel");
    app->game->RunUntilIdle(10.0);
    app->Press("DecorationPopup", "close");  // cancelling the placement opened it again
    app->game->RunUntilIdle(10.0);
    const float before = village.Camera().Position();
    Wheel(-2.0f);
    EXPECT_NE(village.Camera().Position(), before) << "the village scrolls once it has gone";
}

// Esc on the decoration popup leaves the step: the dimming goes with the tutorial, nothing of the
// unfinished step is stored, and the next visit shows the Store's sentence again.
TEST_F(ScreenTutorials, AStepLeftByClosingItsPopupIsChosenAgainNextVisit) {
    Open({{"next_level", 5}, {"tut_firstPlay", 1}, {"tut_unlockStore", 1}});
    ASSERT_EQ(Village().Tutorial()->View()->step, "TutBuyDecoration");
    TapTarget(Village().Tutorial()->ShownTarget());
    ASSERT_EQ(Village().Tutorial()->View()->step, "TutOpenDecorationPopup");
    const scene::ObjectId overlay = Village().Tutorial()->Overlay().root;
    Village().OnBackPressed();
    app->game->RunFor(1.0);
    EXPECT_EQ(Village().Tutorial(), nullptr);
    EXPECT_FALSE(app->game->Engine().scene.IsAlive(overlay));
    EXPECT_EQ(app->Prefs().GetInt("tut_buyDecoration"), 0);
    EXPECT_TRUE(app->game->FindOpenPopup("DecorationPopup").IsNull());

    app->Press("MainScreen", "home");
    app->Press("HomeScreen", "play");
    app->game->RunUntilIdle(10.0);
    ASSERT_NE(Village().Tutorial(), nullptr);
    EXPECT_EQ(Village().Tutorial()->View()->step, "TutBuyDecoration");
}

// The unlock and the popup steps read "next_level" when tapped: anywhere but 5, 8 and 11 they do
// nothing.
TEST_F(ScreenTutorials, UnlockAndPopupTapsDoNothingAwayFromTheirLevels) {
    Open({{"next_level", 8}, {"tut_firstPlay", 1}});
    MainTutorial* tutorial = Village().Tutorial();
    ASSERT_EQ(tutorial->View()->step, "TutUnlock");
    app->Prefs().SetInt("next_level", 9);
    tutorial->TutClickUnlock();
    tutorial->TutOpenPopup();
    app->game->RunUntilIdle(10.0);
    EXPECT_EQ(app->Prefs().GetInt("tut_unlockLab"), 0);
    EXPECT_TRUE(app->game->OpenPopups().empty());
    EXPECT_EQ(tutorial->View()->step, "TutUnlock");
}

TEST_F(ScreenTutorials, TheMapHoldsStillWhileItsTutorialPointsHome) {
    Open({{"next_level", 5}, {"tut_unlockStore", 1}, {"tut_buyDecoration", 1}}, true);
    ASSERT_NE(Map().Tutorial(), nullptr);
    EXPECT_EQ(Map().Tutorial()->View()->step, "TutBackMainScreen");
    EXPECT_FALSE(app->game->Engine().scene.ActiveInHierarchy(Map().FindButton("home")))
        << "the real home button hides under its copy";
    const float start = Map().Scroller().Position();
    Wheel(3.0f);
    app->game->RunUntilIdle(10.0);
    EXPECT_FLOAT_EQ(Map().Scroller().Position(), start);
    TapTarget(Map().Tutorial()->ShownTarget());
    EXPECT_EQ(app->Current().Name(), "MainScreen");
}

}  // namespace
}  // namespace cf::tutorials
