/*
 * Sends simulated presses, drags and releases to buttons and checks which of them react and when.
 * The pointer router picks the topmost element at the press and decides whether the press belongs
 * to the interface or to the board. The buttons then add their own timing, such as a short delay,
 * a block against repeated taps, or a required hold. Tests step the frames themselves, so delays
 * are checked to the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/components.h"
#include "ui/animated_button.h"
#include "ui/button.h"
#include "ui/holding_button.h"
#include "ui/panel.h"
#include "ui_fixture.h"

namespace cf::ui {
namespace {

using testing::UiFixture;

// A fixture with a screen and one 200 x 100 element at the canvas centre.
struct ButtonFixture : UiFixture {
    // The base fixture is built first, so a screen can be opened here, and the element then goes
    // on that screen's canvas.
    ButtonFixture() : screen(OpenScreen("HomeScreen")) {
        element = CreateImage(engine.scene, "Button", screen.Canvas,
                              RectTransform::Fixed({200.0f, 100.0f}), Image{});
        // Runs one frame so that the element is in place before the first press.
        Step();
    }
    BaseScreen& screen;
    scene::ObjectId element;
};

TEST(AnimatedButton, ThreeQuickTapsRunTheActionOnceATenthOfASecondAfterTheFirst) {
    ButtonFixture ui;
    int clicks = 0;
    AddAnimatedButton(ui.engine.scene, ui.element, [&] { ++clicks; });
    ui.engine.scene.AddComponent(ui.element, scene::Animator{});

    ui.TapAt({0.0f, 0.0f});  // pressed and released: the tap lands on the release frame
    // At 60 frames a second a delay of 0.1 s is six frames, so nothing may happen during the first
    // five.
    for (int frame = 1; frame <= 5; ++frame) {
        ui.Step();
    }
    EXPECT_EQ(clicks, 0) << "5 frames after the tap";
    ui.Step();
    EXPECT_EQ(clicks, 1) << "0.1 s after the tap";
    ui.RunFor(0.1);
    // This tap and the next fall within half a second of the first, so both are swallowed instead
    // of queued.
    ui.TapAt({10.0f, 0.0f});
    ui.RunFor(0.1);
    ui.TapAt({-10.0f, 0.0f});  // 0.33 s after the first
    ui.RunFor(0.3);
    EXPECT_EQ(clicks, 1);
    // The press animation follows the same block as the action: three taps, one trigger.
    EXPECT_EQ(ui.engine.scene.GetComponent<scene::Animator>(ui.element)
                  ->TriggerCount(AnimatedButton::PressedTrigger),
              1);

    ui.TapAt({0.0f, 0.0f});  // well past the half second
    ui.RunFor(0.2);
    EXPECT_EQ(clicks, 2);
}

TEST(AnimatedButton, IgnoresTapsWhenNotInteractableAndDeactivationClearsTheBlock) {
    ButtonFixture ui;
    int clicks = 0;
    AnimatedButton* button = AddAnimatedButton(ui.engine.scene, ui.element, [&] { ++clicks; });
    button->Interactable = false;
    ui.TapAt({0.0f, 0.0f});
    ui.RunFor(0.2);
    EXPECT_EQ(clicks, 0);
    // An ignored tap must not start the block, or the button would stay deaf for a while after
    // being enabled.
    EXPECT_FALSE(button->blockInput);

    button->Interactable = true;
    ui.TapAt({0.0f, 0.0f});
    EXPECT_TRUE(button->blockInput);
    // Switched off and on without a frame in between, so it is the deactivation that clears the
    // block and not the passing of time.
    ui.engine.scene.SetActive(ui.element, false);
    ui.engine.scene.SetActive(ui.element, true);
    EXPECT_FALSE(button->blockInput);
    // Twice the action's delay, so an action that survived the deactivation would have run by now.
    ui.RunFor(0.2);
    EXPECT_EQ(clicks, 0) << "the pending action went with the deactivation";
    ui.TapAt({0.0f, 0.0f});
    ui.RunFor(0.2);
    EXPECT_EQ(clicks, 1);
}

TEST(HoldingButton, FiresOncePerPressAfterASecondHeld) {
    struct Case {
        const char* what;
        double heldSeconds;
        bool slideOff;  // leave the button instead of releasing on it
        int fired;
    };
    for (const Case& c : {Case{"held 3 s", 3.0, false, 1}, Case{"released at 0.9 s", 0.9, false, 0},
                          Case{"slid off at 0.9 s", 0.9, true, 0}}) {
        SCOPED_TRACE(c.what);
        ButtonFixture ui;
        int fired = 0;
        AddHoldingButton(ui.engine.scene, ui.element, [&] { ++fired; });
        // Holding for 3 s also covers repeats: a button that fired each second would count more
        // than one.
        ui.PressAt({0.0f, 0.0f});
        ui.RunFor(c.heldSeconds);
        if (c.slideOff) {
            // The button reaches 50 units up from the centre, so 400 is well outside it.
            ui.DragTo({0.0f, 400.0f});
        }
        ui.Release();
        // Keeps running after the release to catch a timer that goes on counting without the
        // finger.
        ui.RunFor(2.0);
        EXPECT_EQ(fired, c.fired);
    }
}

TEST(PointerRouter, ClickNeedsPressAndReleaseOnTheSameTopmostElement) {
    ButtonFixture ui;
    std::vector<std::string> clicks;
    AddButton(ui.engine.scene, ui.element, [&] { clicks.push_back("below"); });
    // The lower button spans x from -100 to 100 and this one from 0 to 100. At -70 there is only
    // the lower one, while at 40 they overlap.
    const scene::ObjectId above =
        CreateImage(ui.engine.scene, "Above", ui.screen.Canvas,
                    RectTransform::Fixed({100.0f, 100.0f}, {50.0f, 0.0f}), Image{});
    AddButton(ui.engine.scene, above, [&] { clicks.push_back("above"); });
    ui.Step();

    ui.TapAt({-70.0f, 0.0f});  // only the lower button is there
    ui.TapAt({40.0f, 0.0f});   // both are: the later one is on top
    // The press begins on the button but ends elsewhere, which must not count as a click.
    ui.PressAt({-70.0f, 0.0f});
    ui.DragTo({0.0f, 300.0f});
    ui.Release();  // released off the button: no click
    EXPECT_EQ(clicks, (std::vector<std::string>{"below", "above"}));

    // Raising the sorting order puts the lower one on top.
    ui.engine.scene.GetComponent<scene::Sprite>(ui.element)->sortingOrder = 5;
    // The same spot as before now reaches the other button, so sorting order outranks creation
    // order.
    ui.TapAt({40.0f, 0.0f});
    EXPECT_EQ(clicks.back(), "below");
}

TEST(PointerRouter, TheBoardKeepsPressesThatBeganOffTheInterface) {
    ButtonFixture ui;
    int clicks = 0;
    AddButton(ui.engine.scene, ui.element, [&] { ++clicks; });
    const PointerRouter& router = ui.shell.Pointer();

    ui.PressAt({0.0f, 0.0f});
    EXPECT_TRUE(router.PointerTaken());
    ui.DragTo({0.0f, 500.0f});
    EXPECT_TRUE(router.PointerTaken()) << "a press on a button stays the interface's";
    ui.Release();
    // The board must not take the end of an interface press for a touch of its own.
    EXPECT_TRUE(router.PointerTaken()) << "release frame included";

    ui.PressAt({0.0f, 500.0f});  // the board
    EXPECT_FALSE(router.PointerTaken());
    // Where the press began decides who owns it, so crossing the button neither hands the drag to
    // the interface nor clicks.
    ui.DragTo({0.0f, 0.0f});  // a chain dragged across the button
    EXPECT_FALSE(router.PointerTaken());
    ui.Release();
    EXPECT_FALSE(router.PointerTaken());
    EXPECT_EQ(clicks, 0);
}

TEST(PointerRouter, ADimmingPanelBlocksTheBoardAndTheInterfaceBelow) {
    ButtonFixture ui;
    int clicks = 0;
    AddButton(ui.engine.scene, ui.element, [&] { ++clicks; });
    ui.RegisterNotePopup("Popups/Note");
    ui.screen.OpenPopup<testing::NotePopup>("Popups/Note");
    // Lets the popup load, so its panel covers the screen before the next press.
    ui.RunFor(0.3);

    // Away from both the button and the popup's box, so it is the panel that takes this press.
    ui.PressAt({0.0f, 600.0f});
    EXPECT_TRUE(ui.shell.PointerTaken());
    ui.Release();
    // The button lies under the popup here, and the tap must not pass through to it.
    ui.TapAt({0.0f, 0.0f});
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace cf::ui
