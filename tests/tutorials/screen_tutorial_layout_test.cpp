#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "persistence/database_file.h"
#include "platform/render/canvas.h"
#include "platform/scene/components.h"
#include "platform/temp_dir.h"
#include "ui/pointer_router.h"
#include "ui/ui_shell.h"
#include "village/app_fixture.h"
#include "village/level_screen.h"
#include "village/level_tutorial.h"
#include "village/main_screen.h"
#include "village/main_tutorial.h"

// The village's and the level map's tutorial laid out on every screen class: each step walked by
// tapping its click target, as a player would.
namespace cf::tutorials {
namespace {

using test::AppFixture;
using village::LevelTutorial;
using village::MainTutorial;

bool Inside(ui::Vec2 point, const ui::CanvasRect& rect) {
    return std::abs(point.x - rect.center.x) <= rect.size.x * 0.5f + 0.01f &&
           std::abs(point.y - rect.center.y) <= rect.size.y * 0.5f + 0.01f;
}

bool Within(const ui::CanvasRect& inner, const ui::CanvasRect& outer) {
    return std::abs(inner.center.x - outer.center.x) + inner.size.x * 0.5f <=
               outer.size.x * 0.5f + 0.01f &&
           std::abs(inner.center.y - outer.center.y) + inner.size.y * 0.5f <=
               outer.size.y * 0.5f + 0.01f;
}

bool Overlap(const ui::CanvasRect& a, const ui::CanvasRect& b) {
    return std::abs(a.center.x - b.center.x) < (a.size.x + b.size.x) * 0.5f &&
           std::abs(a.center.y - b.center.y) < (a.size.y + b.size.y) * 0.5f;
}

struct Shown {
    const TutorialFlow* flow = nullptr;
    const Pointing* pointing = nullptr;
    std::optional<TutorialView> view;
    scene::ObjectId target;
};

Shown ShownOn(ui::BaseScreen& screen) {
    if (auto* village = dynamic_cast<village::MainScreen*>(&screen)) {
        if (const MainTutorial* t = village->Tutorial(); t != nullptr && !t->Removed()) {
            return {t, t->CurrentPointing(), t->View(), t->ShownTarget()};
        }
    }
    if (auto* map = dynamic_cast<village::LevelScreen*>(&screen)) {
        if (const LevelTutorial* t = map->Tutorial(); t != nullptr && !t->Removed()) {
            return {t, t->CurrentPointing(), t->View(), t->ShownTarget()};
        }
    }
    return {};
}

// Checks the step on show, then taps its target; returns the steps seen until none is left or
// the game screen is reached.
std::vector<std::string> WalkSteps(AppFixture& app) {
    std::vector<std::string> steps;
    scene::Scene& scene = app.game->Engine().scene;
    for (int guard = 0; guard < 20; ++guard) {
        app.game->RunUntilIdle(10.0);
        const Shown shown = ShownOn(app.Current());
        if (shown.flow == nullptr || !shown.view) {
            break;
        }
        const std::string step = shown.view->step;
        steps.push_back(step);
        SCOPED_TRACE(step);
        const TutorialOverlay& overlay = shown.flow->Overlay();
        const ui::CanvasRect screen = ui::WorldRect(scene, overlay.root);
        if (shown.flow->ShownText()) {
            const ui::CanvasRect bubble = ui::WorldRect(scene, overlay.tutorialDialog);
            EXPECT_TRUE(Within(bubble, screen));
            EXPECT_TRUE(Within(ui::WorldRect(scene, overlay.dog), screen));
            if (shown.pointing != nullptr && !shown.pointing->control.IsNull()) {
                EXPECT_FALSE(Overlap(bubble, ui::WorldRect(scene, shown.pointing->control)))
                    << "the bubble hides the control it is about";
            }
        }
        if (shown.pointing == nullptr) {
            break;
        }
        const Pointing& p = *shown.pointing;
        const ui::CanvasRect marked = ui::WorldRect(scene, p.marked);
        const ui::CanvasRect control =
            p.control.IsNull() ? marked : ui::WorldRect(scene, p.control);
        if (!p.frame.IsNull()) {
            const ui::Vec2 frame = ui::WorldRect(scene, p.frame).center;
            EXPECT_TRUE(Inside(frame, marked) || Inside(frame, control));
        }
        const ui::CanvasRect hand = ui::WorldRect(scene, overlay.tutorialHand);
        EXPECT_TRUE(scene.ActiveInHierarchy(overlay.tutorialHand));
        EXPECT_TRUE(Overlap(hand, control)) << "the hand points beside its control";
        EXPECT_TRUE(Inside(hand.center, screen));
        if (shown.target.IsNull()) {
            break;
        }
        const ui::CanvasRect target = ui::WorldRect(scene, shown.target);
        EXPECT_NEAR(target.center.x, control.center.x, 0.5f);
        EXPECT_NEAR(target.center.y, control.center.y, 0.5f);
        EXPECT_NEAR(target.size.x, control.size.x, 0.5f);
        EXPECT_NEAR(target.size.y, control.size.y, 0.5f);
        EXPECT_EQ(app.game->Shell().Pointer().HitTest(scene, target.center), shown.target)
            << "a tap on the control does not reach the target";
        app.game->Click(shown.target);
        app.FinishScreenChange();
        if (app.Current().Name() == "GameScreen") {
            break;
        }
    }
    return steps;
}

struct Chain {
    const char* name;
    std::vector<std::pair<std::string, std::int32_t>> prefs;
    bool toMap;  // walked on the level map rather than in the village
    std::vector<std::string> steps;
};

TEST(ScreenTutorialLayout, EveryStepPointsAtItsControlOnEveryScreenClass) {
    const std::vector<Chain> chains = {
        {"a fresh install", {}, false, {"TutFirst", "TutSelectLevel", "TutStartFirstLevel"}},
        {"the Store",
         {{"next_level", 5}, {"tut_firstPlay", 1}, {"player_stars", 30}},
         false,
         {"TutUnlock", "TutBuyDecoration", "TutOpenDecorationPopup"}},
        {"the Lab",
         {{"next_level", 8}, {"tut_firstPlay", 1}},
         false,
         {"TutUnlock", "TutBuyCake", "TutOpenCakeLibraryPopup"}},
        {"the Shop",
         {{"next_level", 11}, {"tut_firstPlay", 1}},
         false,
         {"TutUnlock", "TutBuyPowerup", "TutOpenBuyCoinsPopup"}},
        {"the pointer home",
         {{"next_level", 5}, {"tut_unlockStore", 1}, {"tut_buyDecoration", 1}},
         true,
         {"TutBackMainScreen"}},
        {"the Super Bomb on level 11",
         {{"next_level", 11},
          {"tut_unlockShop", 1},
          {"tut_buyPowerup", 1},
          {"tut_backShop", 1},
          {"num_boosters_4", 3}},
         true,
         {"TutSelectLevel2", "TutStartPowerupLevel", "TutClickSelectPowerup"}},
    };
    const render::ScreenSize screens[] = {{540, 960}, {1080, 2160}, {768, 1024}, {1080, 2340}};
    for (const render::ScreenSize size : screens) {
        for (const Chain& chain : chains) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + ", " +
                         chain.name);
            cf::testing::TempDir folder;
            AppFixture app(
                {.prefs = chain.prefs,
                 .screen = size,
                 .database = persistence::DatabaseLocation{
                     .dataFolder = folder.Path(),
                     .shippedDatabase = persistence::ShippedDatabasePath(CRUMBFOLD_BUILD_ASSETS)}});
            app.Press("HomeScreen", "play");
            if (chain.toMap) {
                app.Press("MainScreen", "map");
            }
            EXPECT_EQ(WalkSteps(app), chain.steps);
        }
    }
}

}  // namespace
}  // namespace cf::tutorials
