#include "ui/popup_kit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/desktop/url_opener.h"
#include "platform/log/log.h"
#include "ui/animated_popup.h"
#include "ui_fixture.h"

namespace cf::ui {
namespace {

using testing::UiFixture;

// Carries one button with a pressed sprite, one without, and two that share a name under different
// parents. The first two add to the same counter, so a test can tell whether a tap acted once or
// twice.
class KitPopup final : public AnimatedPopup {
public:
    KitPopup(UiContext& ui, scene::ObjectId root) : AnimatedPopup(ui, root, {800, 800}) {
        scene::Scene& scene = GetScene();
        kit::CreateTextButton(scene, "go", content_, RectTransform::Fixed({320, 128}, {0, 200}),
                              kit::ButtonColor::Green, "Go", [this] { ++pressed; });
        kit::CreateImageButton(scene, "card", content_, RectTransform::Fixed({200, 200}, {0, -200}),
                               "powerup_slot", [this] { ++pressed; });
        // Each BuyButton gets its own named holder, which is what allows the shared name to be
        // told apart.
        for (const char* item : {"left", "right"}) {
            const scene::ObjectId holder = CreateElement(scene, item, content_);
            kit::CreateImageButton(scene, "BuyButton", holder, RectTransform::Fixed({50, 50}),
                                   "button_green", [] {});
        }
    }
    int pressed = 0;
};

struct KitFixture : UiFixture {
    // The factory has to be registered before the popup is opened by that path. The popup does not
    // exist at once, so 0.4 s of frames pass before its pointer is fetched; by then it is at full
    // scale and can be tapped at its final place.
    KitFixture() {
        shell.Popups().Register("Popups/Kit", MakePopupFactory<KitPopup>("KitPopup"));
        screen = &OpenScreen("HomeScreen");
        screen->OpenPopup<KitPopup>("Popups/Kit");
        RunFor(0.4);
        popup = screen->TopPopup<KitPopup>();
    }
    // Goes through the pointer, at the button's centre in the world, so hit testing is covered
    // too. It takes two frames, one for the press and one for the release.
    void Tap(std::string_view button) {
        TapAt(WorldRect(engine.scene, popup->Button(button)).center);
    }

    BaseScreen* screen = nullptr;
    KitPopup* popup = nullptr;
};

TEST(PopupKit, PressesShowBrieflyAndActOnce) {
    KitFixture ui;
    ASSERT_NE(ui.popup, nullptr);
    scene::Scene& scene = ui.engine.scene;
    const scene::ObjectId go = ui.popup->Button("go");
    const scene::ObjectId card = ui.popup->Button("card");
    EXPECT_FLOAT_EQ(scene.LocalScale(ui.popup->Content()).x, 1.0f) << "grown in";

    ui.Tap("go");
    // The finger is already up, yet the pressed sprite is still showing; it goes back within the
    // next 0.2 s.
    EXPECT_EQ(kit::GetSprite(scene, go), "button_green_pressed");
    ui.RunFor(0.2);
    EXPECT_EQ(kit::GetSprite(scene, go), "button_green");
    EXPECT_EQ(ui.popup->pressed, 1);

    ui.Tap("card");
    EXPECT_LT(scene.LocalScale(card).x, 1.0f) << "art without a pressed sprite shrinks";
    ui.RunFor(0.2);
    EXPECT_FLOAT_EQ(scene.LocalScale(card).x, 1.0f);
    EXPECT_EQ(ui.popup->pressed, 2);
}

TEST(PopupKit, SharedButtonNamesGoWithTheirParents) {
    KitFixture ui;
    // Names that occur once stay bare, and repeated ones take the parent's name and a slash in
    // front. The same form finds the button again.
    EXPECT_EQ(ui.popup->ButtonNames(),
              (std::vector<std::string>{"go", "card", "left/BuyButton", "right/BuyButton"}));
    EXPECT_EQ(ui.engine.scene.Name(ui.engine.scene.Parent(ui.popup->Button("right/BuyButton"))),
              "right");
}

TEST(PopupKit, AClosingPopupTakesNoTapsAndGoesAfterItsAnimation) {
    KitFixture ui;
    const scene::ObjectId root = ui.popup->Root();
    ui.popup->Close();
    // Refused straight after Close, before a frame has run, so a late tap cannot act on a popup
    // that is leaving.
    EXPECT_FALSE(ui.popup->Press("go"));
    ui.RunFor(0.3);
    // The closing animation is still under way after 0.3 s; after 0.6 s in all, the root object
    // itself is gone.
    EXPECT_LT(ui.engine.scene.LocalScale(ui.popup->Content()).x, 1.0f) << "shrinking";
    ui.RunFor(0.3);
    EXPECT_FALSE(ui.engine.scene.IsAlive(root));
}

// At width 40 the 7 characters of "one two" fit but all 13 do not, so the break replaces the
// second space. A word without spaces stays whole however narrow the width. A backslash followed
// by n in the text counts as a line break, and the space before it is dropped.
TEST(WrapText, BreaksAtSpacesAndAtLineBreaks) {
    struct Case {
        std::string_view text;
        float width;  // at size 10: about 2.1 characters a unit
        std::string wrapped;
    };
    for (const Case& c : {
             Case{"one two three", 1000, "one two three"},
             Case{"one two three", 40, "one two\nthree"},
             Case{"unbreakable", 10, "unbreakable"},
             Case{"first \\n(second)", 1000, "first\n(second)"},
             Case{"a\nb", 1000, "a\nb"},
         }) {
        EXPECT_EQ(kit::WrapText(c.text, c.width, 10.0f), c.wrapped) << c.text;
    }
}

TEST(XdgUrlOpener, HandsTheLinkOverAsOneArgumentWithoutAShell) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("url_opener_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto script = folder / "opener";
    const auto out = folder / "args";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > " << out << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    desktop::XdgUrlOpener opener;
    opener.program = script.string();
    const std::string link = "https://example.org/?a=1&b=$(touch " + (folder / "x").string() + ")";
    ASSERT_TRUE(opener.Open(link));
    opener.WaitForAll();
    std::ifstream in(out);
    std::stringstream args;
    args << in.rdbuf();
    EXPECT_EQ(args.str(), "1\n" + link + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "x"));

    log::Capture log;
    opener.program = (folder / "missing").string();
    EXPECT_FALSE(opener.Open(link));
    EXPECT_NE(log.Text().find("missing"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace cf::ui
