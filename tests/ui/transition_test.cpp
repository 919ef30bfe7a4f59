#include "ui/transition.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "ui/loading_popup.h"
#include "ui/screen_manager.h"
#include "ui_fixture.h"

namespace cf::ui {
namespace {

using testing::kFrame;
using testing::UiFixture;

// Times are in seconds from the first frame followed. A time left empty means that stage was not
// seen, so a test must check it before reading it.
struct Timeline {
    std::optional<double> covered;        // overlay first fully opaque
    std::optional<double> loadingShown;   // indicator first seen
    std::optional<double> screenChanged;  // new screen current
    std::optional<double> cleared;        // overlay fully transparent again
    std::optional<double> layerGone;
    bool loadingWhileOldScreen = false;
    bool loadingAfterChange = false;
    bool pointerFree = false;  // the pointer reached the screen while the layer was up
    int dotSteps = 0;
};

// Steps until the layer is gone, or for 180 frames (3 s) at most, so a transition that hangs ends
// the loop with layerGone empty. Call it right after starting the transition; the name passed in
// is the screen being left.
Timeline Follow(UiFixture& ui, const std::string& from) {
    Timeline line;
    Transition& transition = ui.shell.Transitions();
    // No real dot count, so the first sighting already adds a step. The later demand for at least
    // 2 therefore needs one true change.
    int lastDots = -1;
    for (int frame = 1; frame <= 180 && !line.layerGone; ++frame) {
        ui.Step();
        const double now = frame * static_cast<double>(kFrame);
        scene::Scene& scene = ui.engine.scene;
        // Has to come before the overlay is read, because its sprite goes away together with the
        // canvas.
        if (!scene.IsAlive(transition.canvasObject)) {
            line.layerGone = now;
            break;
        }
        line.pointerFree |= !ui.shell.PointerTaken();
        const float alpha = scene.GetComponent<scene::Sprite>(transition.overlay)->alpha;
        if (alpha >= 1.0f && !line.covered) {
            line.covered = now;
        }
        // The cast gives null when there is no indicator as well as when it is of another type, so
        // frames without one are skipped.
        if (auto* loading = dynamic_cast<LoadingPopup*>(transition.LoadingIndicator())) {
            if (!line.loadingShown) {
                line.loadingShown = now;
            }
            const bool oldScreen = ui.shell.Manager().CurrentName() == from;
            line.loadingWhileOldScreen |= oldScreen;
            line.loadingAfterChange |= !oldScreen;
            line.dotSteps += loading->ShownDots() != lastDots ? 1 : 0;
            lastDots = loading->ShownDots();
        }
        if (ui.shell.Manager().CurrentName() != from && !line.screenChanged) {
            line.screenChanged = now;
        }
        // The overlay is also transparent at the start of the fade, so zero alpha counts as
        // cleared only once the screen has changed.
        if (line.screenChanged && alpha <= 0.0f && !line.cleared) {
            line.cleared = now;
        }
    }
    return line;
}

TEST(Transition, FadesOverHalfTheDurationShowsLoadingUntilTheScreenIsMadeAndFadesBack) {
    UiFixture ui;
    BaseScreen& home = ui.OpenScreen("HomeScreen");
    // The id is kept because the screen object itself is destroyed by the swap; the id can still
    // be asked about afterwards.
    const scene::ObjectId homeRoot = home.Root();
    // Thirty frames of loading are half a second at 60 frames a second, long enough for the
    // indicator to appear and its dots to move.
    ui.shell.Screens().Register(
        "MainScreen", [](UiContext& c) { return std::make_unique<BaseScreen>(c, "MainScreen"); },
        /*loadFrames=*/30);
    ui.Step();

    ScreenTransition toVillage{.Scene = "MainScreen",
                               .Duration = 1.0f,
                               .Color = {1.0f, 0.5f, 0.0f, 1.0f},
                               .transition = &ui.shell.Transitions()};
    toVillage.PerformTransition();
    // Read before a frame has run: the canvas exists as soon as the transition is asked for.
    const scene::ObjectId layer = ui.shell.Transitions().canvasObject;
    ASSERT_TRUE(ui.engine.scene.IsAlive(layer));
    EXPECT_EQ(ui.engine.scene.Name(layer), "TransitionCanvas");
    const auto* tint = ui.engine.scene.GetComponent<scene::Sprite>(ui.shell.Transitions().overlay);
    EXPECT_FLOAT_EQ(tint->color.g, 0.5f);

    const Timeline line = Follow(ui, "HomeScreen");
    ASSERT_TRUE(line.covered && line.loadingShown && line.screenChanged && line.cleared &&
                line.layerGone);
    // Half of the 1.0 s duration goes to each fade, and the load is added between them: about 0.5
    // + 0.5 + 0.5 = 1.5 s in all, well inside the 180 frames. Two frames of slack allow for steps
    // that take effect on the next frame.
    EXPECT_NEAR(*line.covered, 0.5, 2 * kFrame);
    EXPECT_GT(*line.loadingShown, *line.covered);
    EXPECT_TRUE(line.loadingWhileOldScreen);
    EXPECT_FALSE(line.loadingAfterChange) << "the indicator goes when the screen is made";
    EXPECT_NEAR(*line.screenChanged - *line.loadingShown, 30 * kFrame, 2 * kFrame);
    EXPECT_NEAR(*line.cleared - *line.screenChanged, 0.5, 2 * kFrame);
    EXPECT_LE(*line.layerGone - *line.cleared, 2 * kFrame);
    EXPECT_FALSE(line.pointerFree) << "the layer catches the pointer while it is up";
    EXPECT_GE(line.dotSteps, 2) << "the dots move";

    EXPECT_EQ(ui.shell.Manager().CurrentName(), "MainScreen");
    EXPECT_FALSE(ui.engine.scene.IsAlive(homeRoot));
    EXPECT_FALSE(ui.shell.Transitions().IsRunning());
}

TEST(Transition, TheLoadingTextGainsADotEveryQuarterSecondAndStartsAgainAfterThree) {
    UiFixture ui;
    ui.OpenScreen("HomeScreen");
    ui.shell.Screens().Register(
        "MainScreen", [](UiContext& c) { return std::make_unique<BaseScreen>(c, "MainScreen"); },
        /*loadFrames=*/90);
    ui.shell.Transitions().LoadLevel("MainScreen", 0.2f, {});
    std::vector<std::pair<int, std::string>> changes;  // frame shown, text
    for (int frame = 1; frame <= 200 && ui.shell.Transitions().IsRunning(); ++frame) {
        ui.Step();
        if (auto* loading =
                dynamic_cast<LoadingPopup*>(ui.shell.Transitions().LoadingIndicator())) {
            if (changes.empty() || changes.back().second != loading->Text()) {
                changes.emplace_back(frame, loading->Text());
            }
        }
    }
    ASSERT_GE(changes.size(), 6u);
    const std::vector<std::string> cycle = {"Loading",    "Loading.", "Loading..",
                                            "Loading...", "Loading",  "Loading."};
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        EXPECT_EQ(changes[i].second, cycle[i]);
        if (i > 0) {
            EXPECT_EQ(changes[i].first - changes[i - 1].first, 15)
                << "0.25 s at 60 frames a second";
        }
    }
}

TEST(Transition, AnUnknownScreenIsLoggedAndTheFadeClearsOnTheSameScreen) {
    UiFixture ui;
    ui.OpenScreen("HomeScreen");
    log::Capture capture;
    // With no screen to load there is no wait in the middle, so the layer should last about the
    // 0.5 s duration, give or take six frames (0.1 s).
    ui.shell.Transitions().LoadLevel("NoSuchScreen", 0.5f, {});
    const Timeline line = Follow(ui, "HomeScreen");
    EXPECT_NE(capture.Text().find("NoSuchScreen"), std::string::npos);
    ASSERT_TRUE(line.layerGone);
    EXPECT_NEAR(*line.layerGone, 0.5, 6 * kFrame);
    EXPECT_EQ(ui.shell.Manager().CurrentName(), "HomeScreen");
}

TEST(ScreenManager, ASwapDestroysTheOldScreensObjectsAndPopupsButNotPersistentOnes) {
    UiFixture ui;
    ui.RegisterNotePopup("Popups/Note");
    BaseScreen& home = ui.OpenScreen("HomeScreen");
    home.OpenPopup<testing::NotePopup>("Popups/Note");
    ui.Step();
    ASSERT_EQ(home.CurrentPopups.size(), 1u);
    // Copied out now, since the list belongs to the old screen and is gone after the swap.
    const scene::ObjectId popup = home.CurrentPopups[0];
    scene::Scene& scene = ui.engine.scene;
    // Has no parent, so it does not hang under the old screen's root; the swap must clear it all
    // the same. The service object beside it differs by its Persistent component and stays.
    const scene::ObjectId stray = scene.Create("LeftAtTheRoot");
    const scene::ObjectId service = scene.Create("Service");
    scene.AddComponent(service, Persistent{});

    ui.shell.Screens().Register(
        "LevelScreen", [](UiContext& c) { return std::make_unique<BaseScreen>(c, "LevelScreen"); });
    // This only asks for the swap; the current screen stays in place until the next frame is run.
    ui.shell.Manager().LoadScreen("LevelScreen");
    EXPECT_EQ(ui.shell.Manager().CurrentName(), "HomeScreen") << "swaps between frames";
    ui.Step();
    EXPECT_EQ(ui.shell.Manager().CurrentName(), "LevelScreen");
    EXPECT_FALSE(scene.IsAlive(popup));
    EXPECT_FALSE(scene.IsAlive(stray));
    EXPECT_TRUE(scene.IsAlive(service));
}

}  // namespace
}  // namespace cf::ui
