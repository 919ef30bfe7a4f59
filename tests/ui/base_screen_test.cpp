#include "ui/base_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "ui/animated_button.h"
#include "ui/elements.h"
#include "ui/panel.h"
#include "ui_fixture.h"

namespace cf::ui {
namespace {

using testing::NotePopup;
using testing::UiFixture;

// Returns -1 when the panel has no sprite, which no fade can produce, so a missing image fails the
// comparisons.
float PanelAlphaOf(const scene::Scene& scene, scene::ObjectId panel) {
    const auto* image = scene.GetComponent<scene::Sprite>(panel);
    return image ? image->alpha : -1.0f;
}

TEST(BaseScreen, FindButtonGivesTheScreensOwnActiveButtonsNotThoseOfItsPopups) {
    UiFixture ui;
    ui.RegisterNotePopup("Popups/Note", 1);
    BaseScreen& screen = ui.OpenScreen("HomeScreen");
    scene::Scene& scene = ui.engine.scene;
    const scene::ObjectId bar = CreateElement(scene, "Bar", screen.Canvas);
    const scene::ObjectId play =
        CreateImage(scene, "play", bar, RectTransform::Fixed({100, 100}), Image{});
    AddAnimatedButton(scene, play);
    const scene::ObjectId hidden =
        CreateImage(scene, "hidden", bar, RectTransform::Fixed({100, 100}), Image{});
    AddAnimatedButton(scene, hidden);
    scene.SetActive(hidden, false);
    screen.OpenPopup<NotePopup>("Popups/Note",
                                [&](NotePopup& note) { AddAnimatedButton(scene, note.box); });
    ui.Step();
    ASSERT_EQ(screen.CurrentPopups.size(), 1u);

    EXPECT_EQ(screen.FindButton("play"), play);
    EXPECT_TRUE(screen.FindButton("hidden").IsNull());
    EXPECT_TRUE(screen.FindButton("Box").IsNull()) << "the popup's button is the popup's";
    EXPECT_TRUE(screen.FindButton("nothing").IsNull());
}

TEST(BaseScreen, PopupsOpenedInOneFrameShowInLoadOrderEachOverItsOwnPanel) {
    UiFixture ui;
    // The number is how many frames the popup takes to load. Requested together, the one that
    // takes 1 frame appears after the first step, and the one that takes 3 after the third.
    ui.RegisterNotePopup("Popups/Slow", 3);
    ui.RegisterNotePopup("Popups/Fast", 1);
    BaseScreen& screen = ui.OpenScreen("HomeScreen");
    ui.Step();

    std::vector<std::string> opened;
    screen.OpenPopup<NotePopup>("Popups/Slow", [&](NotePopup&) { opened.push_back("slow"); });
    screen.OpenPopup<NotePopup>("Popups/Fast", [&](NotePopup&) { opened.push_back("fast"); });
    EXPECT_TRUE(screen.CurrentPopups.empty()) << "a popup takes a frame to load at least";
    // Requests still loading are counted apart from the stack, which stays empty until one
    // arrives.
    EXPECT_EQ(screen.LoadingPopups(), 2);

    ui.Step();
    EXPECT_EQ(opened, std::vector<std::string>{"fast"});
    ASSERT_EQ(screen.CurrentPopups.size(), 1u);
    ASSERT_EQ(screen.currentPanels.size(), 1u);

    ui.Step();
    ui.Step();
    EXPECT_EQ(opened, (std::vector<std::string>{"fast", "slow"}));
    ASSERT_EQ(screen.CurrentPopups.size(), 2u);
    ASSERT_EQ(screen.currentPanels.size(), 2u);
    EXPECT_EQ(screen.LoadingPopups(), 0);

    // Each popup draws over its own panel, and the later pair over the earlier one.
    const scene::Scene& scene = ui.engine.scene;
    // Interleaves both stacks from back to front: first panel, first popup, second panel, second
    // popup. Creation order has to rise along this list.
    const std::vector<scene::ObjectId> drawn{screen.currentPanels[0], screen.CurrentPopups[0],
                                             screen.currentPanels[1], screen.CurrentPopups[1]};
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_LT(scene.CreationOrder(drawn[i - 1]), scene.CreationOrder(drawn[i])) << i;
    }
    for (scene::ObjectId popup : screen.CurrentPopups) {
        EXPECT_EQ(scene.Parent(popup), screen.Canvas);
        EXPECT_EQ(screen.FindPopup(popup)->ParentScreen, &screen);
    }
}

TEST(BaseScreen, OpenedCallbackFillsThePopupBeforeItsFirstFrameAndThePanelDims) {
    UiFixture ui;
    ui.RegisterNotePopup("Popups/Note");
    BaseScreen& screen = ui.OpenScreen("HomeScreen");
    // The callback runs once the popup is loaded but before its first frame, so the value is
    // already there when the popup opens.
    screen.OpenPopup<NotePopup>("Popups/Note", [](NotePopup& popup) { popup.value = 7; });
    ui.Step();
    ASSERT_EQ(screen.CurrentPopups.size(), 1u);
    auto* popup = screen.TopPopup<NotePopup>();
    ASSERT_NE(popup, nullptr);
    int openEvents = 0;
    // Adding a listener after the popup has loaded is still in time, because the open event waits
    // for the next frame.
    popup->OnOpen.AddListener([&] { ++openEvents; });
    EXPECT_EQ(popup->valueAtOpen, -1) << "OnOpen waits for the popup's first frame";

    ui.Step();
    EXPECT_EQ(popup->valueAtOpen, 7);
    EXPECT_EQ(openEvents, 1);
    ui.RunFor(0.1);
    // Taken while the panel is still fading in, so its alpha lies strictly between nothing and the
    // final value.
    const float halfway = PanelAlphaOf(ui.engine.scene, screen.currentPanels[0]);
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, BaseScreen::PanelAlpha);
    // About a quarter of a second after opening, the fade has ended and must not have raised the
    // open event again.
    ui.RunFor(0.15);
    EXPECT_FLOAT_EQ(PanelAlphaOf(ui.engine.scene, screen.currentPanels[0]), 0.859375f);
    EXPECT_EQ(openEvents, 1);
}

TEST(BaseScreen, UnknownPopupOpensNothingAndOneOfAnotherClassIsNotFilled) {
    UiFixture ui;
    ui.RegisterNotePopup("Popups/Note");
    BaseScreen& screen = ui.OpenScreen("HomeScreen");
    // Captures from here on, so the count at the end covers both failing requests.
    log::Capture capture;
    screen.OpenPopup<NotePopup>("Popups/Missing");
    ui.RunFor(0.1);
    EXPECT_NE(capture.Text().find("Popups/Missing"), std::string::npos);
    EXPECT_TRUE(screen.CurrentPopups.empty());
    EXPECT_TRUE(screen.currentPanels.empty());

    struct OtherPopup : Popup {
        using Popup::Popup;
    };
    bool called = false;
    // The name is known but the popup is of another class. The callback would receive the wrong
    // type, so it is skipped and an error is logged.
    screen.OpenPopup<OtherPopup>("Popups/Note", [&](OtherPopup&) { called = true; });
    ui.Step();
    EXPECT_FALSE(called);
    // One error for the unknown name and one for the class that does not match.
    EXPECT_EQ(capture.ErrorCount(), 2);
    EXPECT_EQ(screen.CurrentPopups.size(), 1u) << "still shown, only not filled";
}

TEST(BaseScreen, TappingThePanelClosesOnlyAClickablePopup) {
    for (const bool clickable : {true, false}) {
        SCOPED_TRACE(clickable ? "clickable" : "not clickable");
        UiFixture ui;
        ui.RegisterNotePopup("Popups/Note");
        BaseScreen& screen = ui.OpenScreen("HomeScreen");
        screen.OpenPopup<NotePopup>("Popups/Note", {}, clickable);
        // Long enough for the popup to load and its panel to finish fading in before the taps.
        ui.RunFor(0.3);
        ASSERT_EQ(screen.CurrentPopups.size(), 1u);
        const scene::ObjectId popup = screen.CurrentPopups[0];

        // The popup's own box takes this tap, so it must not reach the panel even when the popup
        // is clickable.
        ui.TapAt({0.0f, 0.0f});  // on the popup's box
        EXPECT_EQ(screen.CurrentPopups.size(), 1u);

        ui.TapAt({500.0f, 800.0f});  // on the panel beside it
        // The stack is expected to be empty exactly when the popup was opened as clickable.
        EXPECT_EQ(screen.CurrentPopups.empty(), clickable);
        EXPECT_EQ(ui.engine.scene.IsAlive(popup), !clickable);
        ui.RunFor(0.3);
        EXPECT_EQ(screen.currentPanels.empty(), clickable);
    }
}

TEST(BaseScreen, TwoPopupsClosedInOneStepBothLeaveTheStacks) {
    UiFixture ui;
    // Only this popup has a closing animation, so the two take different ways out: one plays its
    // animation and the other is destroyed at once.
    ui.RegisterNotePopup("Popups/GameSettingsPopup", 1, /*animated=*/true);
    ui.RegisterNotePopup("Popups/ConfirmationPopup");
    BaseScreen& screen = ui.OpenScreen("GameScreen");
    screen.OpenPopup<NotePopup>("Popups/GameSettingsPopup");
    ui.Step();
    screen.OpenPopup<NotePopup>("Popups/ConfirmationPopup");
    ui.Step();
    ASSERT_EQ(screen.CurrentPopups.size(), 2u);
    Popup* pause = screen.FindPopup(screen.CurrentPopups[0]);
    Popup* confirm = screen.FindPopup(screen.CurrentPopups[1]);
    // Roots and panels are copied before closing. Afterwards the stacks are empty and a destroyed
    // popup can no longer be asked for its root.
    const scene::ObjectId pauseRoot = pause->Root();
    const scene::ObjectId confirmRoot = confirm->Root();
    const std::vector<scene::ObjectId> panels = screen.currentPanels;
    int closeEvents = 0;
    pause->OnClose.AddListener([&] { ++closeEvents; });
    confirm->OnClose.AddListener([&] { ++closeEvents; });

    // The accept of a restart confirmation: the pause popup first, then the confirmation.
    pause->Close();
    confirm->Close();
    // Both close events fire during the calls, without waiting for a frame or for the animation.
    EXPECT_EQ(closeEvents, 2);
    EXPECT_TRUE(screen.CurrentPopups.empty());
    EXPECT_TRUE(screen.currentPanels.empty());
    scene::Scene& scene = ui.engine.scene;
    EXPECT_FALSE(scene.IsAlive(confirmRoot)) << "no animator: destroyed at once";
    ASSERT_TRUE(scene.IsAlive(pauseRoot));
    // The animated popup has left the stack but stays in the scene with its closing trigger set.
    EXPECT_TRUE(scene.GetComponent<scene::Animator>(pauseRoot)->HasTrigger(Popup::CloseState));

    // A quarter of a second is enough for the panels to fade, but not for the closing animation.
    ui.RunFor(0.25);
    for (scene::ObjectId panel : panels) {
        EXPECT_FALSE(scene.IsAlive(panel)) << "faded out and destroyed";
    }
    EXPECT_TRUE(scene.IsAlive(pauseRoot));
    // By 0.55 s in total the animation is over and the object has been destroyed.
    ui.RunFor(0.3);
    EXPECT_FALSE(scene.IsAlive(pauseRoot));

    screen.CloseCurrentPopup();  // nothing left: nothing happens
    EXPECT_TRUE(screen.CurrentPopups.empty());
}

TEST(BaseScreen, ClosePopupStopsAtAnEntryThatIsGone) {
    UiFixture ui;
    ui.RegisterNotePopup("Popups/Note");
    BaseScreen& screen = ui.OpenScreen("HomeScreen");
    screen.OpenPopup<NotePopup>("Popups/Note");
    ui.Step();
    // Destroys the object without telling the screen, which leaves a dead entry on top of the
    // stack.
    ui.engine.scene.Destroy(screen.CurrentPopups[0]);

    screen.CloseCurrentPopup();
    EXPECT_EQ(screen.CurrentPopups.size(), 1u) << "a dead top is not closed";
    // Unlike CloseCurrentPopup, this drops the dead entry, though its panel remains listed.
    screen.ClosePopup();
    EXPECT_TRUE(screen.CurrentPopups.empty());
    EXPECT_EQ(screen.currentPanels.size(), 1u) << "the panel of a dead entry stays";
}

}  // namespace
}  // namespace cf::ui
