#include "tutorials/game_tutorial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/frame/engine.h"
#include "platform/frame/headless_driver.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/components.h"
#include "platform/sequence/routine.h"
#include "ui/pointer_router.h"
#include "ui/rect_transform.h"

namespace cf::tutorials {
namespace {

using scene::ObjectId;
using scene::Vec3;

// Starts as if the screen were waiting for a tutorial. The controller can only lower the flag
// through this interface, so a test that plays twice raises it again itself.
struct FakeGameScreen final : TutorialGameScreen {
    bool isPlayingTutorial = true;
    void ClearPlayingTutorial() override { isPlayingTutorial = false; }
};

// Lays the canvas out at a fixed size, so positions do not depend on a device's screen.
ObjectId Canvas(scene::Scene& scene) {
    const ObjectId canvas = scene.Create("Canvas");
    ui::LayoutCanvas(scene, canvas, {1280.0f, 1920.0f});
    return canvas;
}

// The game screen's pre-game step: nothing happens until the tutorial lets go.
sequence::Routine WaitForTutorial(const FakeGameScreen& screen, bool& done) {
    // The routine keeps references to both arguments across its suspension, so the screen and the
    // flag must outlive it.
    co_await sequence::Until([&screen] { return !screen.isPlayingTutorial; });
    done = true;
}

class GameTutorialTest : public ::testing::Test {
protected:
    GameTutorialTest() {
        // The hook reads the member on each frame instead of capturing one controller, so a test
        // may assign a new one. The null check covers frames that run after a reset.
        driver.SetHooks({[this](float) {
                             if (tutorial) {
                                 tutorial->Update();
                             }
                         },
                         {}});
    }

    std::unique_ptr<GameTutorial> MakeTutorial() {
        return std::make_unique<GameTutorial>(GameTutorialParts{
            store, engine.scene, engine.tweens, engine.pointer, screen, overlay, frameTemplate});
    }

    // A board of tile objects, row 0 at the top, one world unit apart; '.' is a cell without an
    // object (hole or empty).
    std::vector<ObjectId> Board(const std::vector<std::string>& rows) {
        std::vector<ObjectId> cells;
        for (std::size_t y = 0; y < rows.size(); ++y) {
            for (std::size_t x = 0; x < rows[y].size(); ++x) {
                if (rows[y][x] == '.') {
                    // A gap still takes its place in the list, so a cell's index stays row times
                    // width plus column. In {"a.b", "cde"} index 1 is null, b is 2 and c is 3.
                    cells.push_back(scene::kNullObject);
                    continue;
                }
                const ObjectId tile = engine.scene.Create("Tile");
                // World y grows upwards while rows are listed downwards, hence the minus sign. Row
                // 1, column 3 lands at (3, -1).
                engine.scene.SetWorldPosition(
                    tile, {static_cast<float>(x), -static_cast<float>(y), 0.0f});
                cells.push_back(tile);
            }
        }
        return cells;
    }

    // Returns the cells in the order the indexes are given, which matters because the tutorial
    // treats the handed-over cells by position. Indexes must lie on the board, as the lookup is
    // unchecked.
    static std::vector<ObjectId> Pick(const std::vector<ObjectId>& cells,
                                      std::initializer_list<int> indexes) {
        std::vector<ObjectId> picked;
        for (const int i : indexes) {
            picked.push_back(cells[static_cast<std::size_t>(i)]);
        }
        return picked;
    }

    bool Shown(ObjectId id) const { return engine.scene.ActiveInHierarchy(id); }
    // Looks at the own active flag of the root's direct children, so the root itself may stay
    // active while the overlay counts as hidden.
    bool OverlayHidden() const {
        for (const ObjectId child : engine.scene.Children(overlay.root)) {
            if (engine.scene.ActiveSelf(child)) {
                return false;
            }
        }
        return true;
    }
    // A frame is a child of the tile it marks, so the parents tell which cells are marked, in
    // frame order.
    std::vector<ObjectId> FrameParents() const {
        std::vector<ObjectId> parents;
        for (const ObjectId frame : tutorial->Frames()) {
            parents.push_back(engine.scene.Parent(frame));
        }
        return parents;
    }
    // Compares x and y and leaves depth out.
    static void ExpectNear(Vec3 actual, Vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    }

    prefs::Preferences store;  // fresh for each test
    frame::Engine engine;
    frame::HeadlessDriver driver{engine};
    FakeGameScreen screen;
    ObjectId canvas = Canvas(engine.scene);
    TutorialOverlay overlay = BuildTutorialOverlay(engine.scene, "GameTutorial", canvas);
    ObjectId frameTemplate = BuildBoardFrameTemplate(engine.scene, overlay.root);
    std::unique_ptr<GameTutorial> tutorial = MakeTutorial();
};

constexpr const char* kFirstDialog =
    "Each level, you will make baking materials dropping until the last row to collect.";
constexpr const char* kSecondDialog = "Link matched elements to make a sweet chain.";

TEST_F(GameTutorialTest, FirstGameRunsOnceThenStaysDone) {
    const std::vector<ObjectId> cells = Board({"abcdefg", "hijklmn"});
    const std::vector<ObjectId> tiles = Pick(cells, {6, 8, 10, 11, 12, 13});

    tutorial->Start(1);
    tutorial->SetArea(tiles);
    EXPECT_TRUE(Shown(overlay.panel) && Shown(overlay.dog) && Shown(overlay.tutorialDialog));
    EXPECT_EQ(tutorial->DialogText(), kFirstDialog);
    EXPECT_FALSE(Shown(overlay.tutorialHand));
    EXPECT_EQ(FrameParents(), Pick(cells, {6, 8}));
    EXPECT_TRUE(tutorial->PlayingTutorial());
    // The player may link while the dog talks: nothing of the overlay catches the pointer.
    EXPECT_TRUE(
        engine.scene.GetComponentsInChildren<ui::PointerTarget>(overlay.root, true).empty());

    driver.RunFor(1.9);
    EXPECT_EQ(tutorial->DialogText(), kFirstDialog);

    driver.RunFor(0.2);
    EXPECT_EQ(tutorial->DialogText(), kSecondDialog);
    EXPECT_TRUE(Shown(overlay.panel) && Shown(overlay.tutorialHand));
    EXPECT_EQ(FrameParents(), Pick(cells, {10, 11, 12, 13}));
    ExpectNear(engine.scene.WorldPosition(overlay.tutorialHand),
               engine.scene.WorldPosition(tiles[2]) + Vec3{1, 1, 0});
    EXPECT_FLOAT_EQ(engine.scene.LocalRotation(overlay.tutorialHand), 90.0f);
    EXPECT_EQ(store.GetInt("tut_firstGame"), 0);

    driver.RunFor(2.0);
    EXPECT_TRUE(OverlayHidden());
    EXPECT_TRUE(tutorial->Frames().empty());
    EXPECT_EQ(engine.scene.Children(tiles[2]).size(), 0u);
    EXPECT_FLOAT_EQ(engine.scene.LocalRotation(overlay.tutorialHand), 0.0f);
    EXPECT_FALSE(tutorial->PlayingTutorial());
    EXPECT_EQ(store.GetInt("tut_firstGame"), 1);

    // Playing level 1 again: the screen's start shows nothing.
    tutorial = MakeTutorial();
    tutorial->Start(1);
    EXPECT_TRUE(OverlayHidden());
}

TEST_F(GameTutorialTest, FirstDialogOnlyOnAFreshFirstLevel) {
    struct Case {
        const char* what;
        int tutEnabled, nextLevel, tutFirstGame, played;
        bool shown;
    };
    const Case cases[] = {
        {"fresh install", 0, 1, 0, 1, true},
        {"tutorials switched off", 1, 1, 0, 1, false},
        {"a later level is next", 0, 2, 0, 1, false},
        {"first game done", 0, 1, 1, 1, false},
        {"another level started on a fresh install", 0, 1, 0, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.DeleteAll();
        store.SetInt("tut_enabled", c.tutEnabled);
        store.SetInt("next_level", c.nextLevel);
        store.SetInt("tut_firstGame", c.tutFirstGame);
        tutorial->DisableTutorialObjects();
        tutorial->Start(c.played);
        EXPECT_EQ(Shown(overlay.tutorialDialog), c.shown);
    }
}

TEST_F(GameTutorialTest, SwitchedOffTutorialsStillRunTheBoardSequence) {
    store.SetInt("tut_enabled", 1);
    const std::vector<ObjectId> cells = Board({"abcdefg", "hijklmn"});

    tutorial->Start(1);
    tutorial->SetArea(Pick(cells, {6, 8, 10, 11, 12, 13}));
    EXPECT_TRUE(OverlayHidden());
    EXPECT_EQ(tutorial->Frames().size(), 2u);

    driver.RunFor(2.1);
    EXPECT_EQ(tutorial->DialogText(), kSecondDialog);
    EXPECT_TRUE(Shown(overlay.tutorialDialog));
}

TEST_F(GameTutorialTest, IntroductionShowsOnEveryPlayAndStoresNothing) {
    const std::vector<ObjectId> cells = Board({"abcdefg", "hijklmn", "opqrstu", "vwxyzAB"});
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        screen.isPlayingTutorial = true;
        tutorial->StartTutorial("TutWaffleGame");
        tutorial->SetArea2(Pick(cells, {18, 25, 26, 27}));
        EXPECT_EQ(tutorial->DialogText(), "Match elements around those waffles to break them!");
        EXPECT_EQ(FrameParents(), Pick(cells, {18, 25, 26, 27}));

        driver.RunFor(2.1);
        EXPECT_TRUE(OverlayHidden());
        EXPECT_TRUE(tutorial->Frames().empty());
        EXPECT_FALSE(screen.isPlayingTutorial);
        tutorial = MakeTutorial();
    }
    EXPECT_TRUE(store.Keys().empty());
}

TEST_F(GameTutorialTest, PreGameStepWaitingForTheTutorialGoesOnWhenItEnds) {
    bool preGameGoesOn = false;
    // The routine is already waiting before the tutorial starts, so it can go on only when the
    // tutorial clears the flag at its end.
    engine.sequencer.Start(WaitForTutorial(screen, preGameGoesOn));
    tutorial->TutIceGame();
    tutorial->SetArea2(Board({"ab", "cd"}));

    driver.RunFor(1.9);
    EXPECT_FALSE(preGameGoesOn);
    driver.RunFor(0.2);
    EXPECT_TRUE(preGameGoesOn);
}

TEST_F(GameTutorialTest, TapDuringAnIntroductionHurriesItTenTimes) {
    tutorial->TutJellyGame();
    tutorial->SetArea2(Board({"abc", "def", "ghi"}));

    driver.PressAt({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(engine.tweens.TimeScale(), 10.0f);
    driver.Release();
    driver.RunFor(0.12);  // about 1.5 s of tutorial time
    EXPECT_TRUE(Shown(overlay.tutorialDialog));
    // Adds about 0.8 s of tutorial time, for some 2.3 s in total. That is past the two seconds an
    // introduction lasts, although only about 0.2 s was driven.
    driver.RunFor(0.08);
    EXPECT_TRUE(OverlayHidden());
    EXPECT_FLOAT_EQ(engine.tweens.TimeScale(), 1.0f);

    // Outside a tutorial a tap keeps normal speed.
    driver.PressAt({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(engine.tweens.TimeScale(), 1.0f);
}

TEST_F(GameTutorialTest, LeavingDuringAHurriedTutorialRestoresNormalSpeed) {
    tutorial->TutIceGame();
    tutorial->SetArea2(Board({"ab"}));
    driver.PressAt({0.0f, 0.0f});
    // Stops the test if the tap did not hurry anything, because the last check would then pass
    // without proving a restore.
    ASSERT_FLOAT_EQ(engine.tweens.TimeScale(), 10.0f);
    // The time scale belongs to the engine's tweens, which outlive the controller, so its
    // destruction has to put the scale back.
    tutorial.reset();
    EXPECT_FLOAT_EQ(engine.tweens.TimeScale(), 1.0f);
}

TEST_F(GameTutorialTest, UnknownTutorialNameIsReportedAndShowsNothing) {
    log::Capture capture;
    tutorial->StartTutorial("TutNoSuchGame");
    EXPECT_TRUE(OverlayHidden());
    EXPECT_NE(capture.Text().find("TutNoSuchGame"), std::string::npos);
}

TEST_F(GameTutorialTest, CellsWithoutObjectsGetNoFrameAndTheHandGoesToTheFirstFrame) {
    log::Capture capture;
    const std::vector<ObjectId> cells = Board({"a.b", "cde"});

    tutorial->TutBasketGame();
    tutorial->SetArea2(cells);
    EXPECT_EQ(FrameParents(), Pick(cells, {0, 2, 3, 4, 5}));
    ExpectNear(engine.scene.WorldPosition(overlay.tutorialHand),
               engine.scene.WorldPosition(cells[0]) + Vec3{1, -1, 0});

    // Frames ride on their tiles; a tile that leaves the board takes its frame along.
    engine.scene.SetWorldPosition(cells[2], {5.0f, -3.0f, 0.0f});
    // The null cell was skipped, so the second frame belongs to cell 2, not to cell 1.
    ExpectNear(engine.scene.WorldPosition(tutorial->Frames()[1]), {5.0f, -3.0f, 0.0f});
    // The frame is destroyed with its tile, and the end of the run has to cope with a frame that
    // no longer exists.
    engine.scene.Destroy(cells[3]);
    driver.RunFor(2.1);
    EXPECT_TRUE(OverlayHidden());
    EXPECT_TRUE(engine.scene.Children(cells[2]).empty());

    // A board with nothing to mark: no frame and no hand pointing at nothing.
    tutorial->TutBasketGame();
    tutorial->SetArea2(Board({".."}));
    EXPECT_TRUE(tutorial->Frames().empty());
    EXPECT_FALSE(Shown(overlay.tutorialHand));
    EXPECT_FALSE(capture.HasError()) << capture.Text();
}

TEST_F(GameTutorialTest, RestartingAnIntroductionRunsItsFullTimeAgain) {
    const std::vector<ObjectId> cells = Board({"ab"});
    tutorial->TutIceGame();
    tutorial->SetArea2(cells);
    driver.RunFor(1.5);

    tutorial->TutIceGame();
    tutorial->SetArea2(cells);
    EXPECT_EQ(tutorial->Frames().size(), 2u);
    // One child per tile shows that the restart removed the old frames instead of adding a second
    // set.
    EXPECT_EQ(engine.scene.Children(cells[0]).size(), 1u);
    // This is 2.5 s after the first start but 1 s after the second. An end left over from the
    // first run would have hidden the dialog by now.
    driver.RunFor(1.0);
    EXPECT_TRUE(Shown(overlay.tutorialDialog));
    driver.RunFor(1.1);
    EXPECT_TRUE(OverlayHidden());
}

TEST_F(GameTutorialTest, FirstControllerStaysTheInstance) {
    EXPECT_EQ(GameTutorial::Instance(), tutorial.get());
    {
        // A second controller neither takes over the instance while it lives nor clears it when it
        // is destroyed.
        const std::unique_ptr<GameTutorial> second = MakeTutorial();
        EXPECT_EQ(GameTutorial::Instance(), tutorial.get());
    }
    EXPECT_EQ(GameTutorial::Instance(), tutorial.get());
    tutorial.reset();
    EXPECT_EQ(GameTutorial::Instance(), nullptr);
}

}  // namespace
}  // namespace cf::tutorials
