#include "tutorials/tutorial_overlay.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "assets/asset_files.h"
#include "platform/frame/engine.h"
#include "platform/render/canvas.h"
#include "platform/scene/components.h"
#include "tutorials/game_tutorial.h"
#include "tutorials/game_tutorial_dialogs.h"
#include "ui/rect_transform.h"

namespace cf::tutorials {
namespace {

TEST(TutorialOverlay, EverySpriteItDrawsIsInTheInterfaceAtlas) {
    const std::vector<std::uint8_t> bytes =
        test::ReadBytes(test::BuiltAssets() / "atlas" / "ui.json");
    // Stops here when the file is missing or empty, since parsing no bytes would throw and hide
    // the real cause.
    ASSERT_FALSE(bytes.empty()) << "the ui atlas has not been built";
    const nlohmann::json atlas = nlohmann::json::parse(bytes.begin(), bytes.end());

    scene::Scene scene;
    // No canvas is needed, because this test reads sprite names and not positions.
    const TutorialOverlay overlay = BuildTutorialOverlay(scene, "Overlay", scene::kNullObject);
    // Built under the overlay's root so that the sprites of the board frames are gathered along
    // with the rest.
    BuildBoardFrameTemplate(scene, overlay.root);
    std::set<std::string> drawn;
    for (const scene::Sprite* sprite :
         scene.GetComponentsInChildren<scene::Sprite>(overlay.root, true)) {
        drawn.insert(sprite->sprite);
    }
    // An empty set would make the loop below pass without checking anything.
    ASSERT_FALSE(drawn.empty());
    for (const std::string& name : drawn) {
        EXPECT_TRUE(atlas.at("sprites").contains(name)) << name;
    }
}

// The controller's parts require a screen, but nothing here depends on it being told that a
// tutorial ended.
struct NoGameScreen final : TutorialGameScreen {
    void ClearPlayingTutorial() override {}
};

// Rectangles are stored as centre and size, so each edge is the centre plus or minus half the
// size. Touching edges count as inside: a 100 wide rectangle fits one of the same width and
// centre.
bool Inside(const ui::CanvasRect& inner, const ui::CanvasRect& outer) {
    return inner.center.x - inner.size.x * 0.5f >= outer.center.x - outer.size.x * 0.5f &&
           inner.center.x + inner.size.x * 0.5f <= outer.center.x + outer.size.x * 0.5f &&
           inner.center.y - inner.size.y * 0.5f >= outer.center.y - outer.size.y * 0.5f &&
           inner.center.y + inner.size.y * 0.5f <= outer.center.y + outer.size.y * 0.5f;
}

float Left(const ui::CanvasRect& r) {
    return r.center.x - r.size.x * 0.5f;
}
float Right(const ui::CanvasRect& r) {
    return r.center.x + r.size.x * 0.5f;
}

// Every dialog, first game and introductions alike, on the narrowest and the squarest phones: the
// dog and the whole bubble stay on screen, the dog beside the bubble, the tail between them.
TEST(TutorialOverlay, TheDogAndItsBubbleStayOnEveryScreen) {
    const render::ScreenSize screens[] = {{540, 960}, {1080, 2160}, {768, 1024}, {1080, 2340}};
    for (const render::ScreenSize screen : screens) {
        frame::Engine engine;
        scene::Scene& scene = engine.scene;
        const render::Vec2 visible = render::Canvas{.screen = screen}.VisibleSize();
        const scene::ObjectId canvas = scene.Create("Canvas");
        scene.AddComponent(canvas, ui::CanvasRoot{});
        ui::LayoutCanvas(scene, canvas, visible);
        const ui::CanvasRect screenRect{{0.0f, 0.0f}, visible};
        NoGameScreen gameScreen;
        prefs::Preferences store;
        const TutorialOverlay overlay = BuildTutorialOverlay(scene, "GameTutorial", canvas);
        GameTutorial tutorial(GameTutorialParts{store, engine.scene, engine.tweens, engine.pointer,
                                                gameScreen, overlay,
                                                BuildBoardFrameTemplate(scene, overlay.root)});
        const scene::ObjectId tail = scene.FindChild(overlay.tutorialDialog, "Tail");
        ASSERT_FALSE(tail.IsNull());

        for (const GameTutorialDialog& dialog : GameTutorialDialogs()) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " " +
                         std::string(dialog.name));
            tutorial.StartTutorial(dialog.name);
            ASSERT_TRUE(scene.ActiveInHierarchy(overlay.tutorialDialog));
            const ui::CanvasRect bubble = ui::WorldRect(scene, overlay.tutorialDialog);
            const ui::CanvasRect tailRect = ui::WorldRect(scene, tail);
            const ui::CanvasRect dog = ui::WorldRect(scene, overlay.dog);
            const ui::CanvasRect text = ui::WorldRect(scene, overlay.tutorialText);
            EXPECT_TRUE(Inside(bubble, screenRect));
            EXPECT_TRUE(Inside(tailRect, screenRect));
            EXPECT_TRUE(Inside(dog, screenRect));
            EXPECT_TRUE(Inside(text, bubble));
            EXPECT_LT(Right(dog), Left(bubble));
            EXPECT_LT(Left(tailRect), Left(bubble));
            EXPECT_GT(Left(tailRect), dog.center.x);
        }
    }
}

TEST(TutorialOverlay, TheBubbleGrowsWithItsTextAndWrapsIt) {
    scene::Scene scene;
    const scene::ObjectId canvas = scene.Create("Canvas");
    ui::LayoutCanvas(scene, canvas, {1280.0f, 1920.0f});
    const TutorialOverlay overlay = BuildTutorialOverlay(scene, "GameTutorial", canvas);

    SetBubbleText(scene, overlay, "Short.");
    // Kept as a copy, so the second text cannot change the rectangle it is compared with.
    const ui::CanvasRect small = ui::WorldRect(scene, overlay.tutorialDialog);
    const std::string longText(
        "Let's break honey vases by connecting elements around them, then the honey will appear!");
    SetBubbleText(scene, overlay, longText);
    const ui::CanvasRect large = ui::WorldRect(scene, overlay.tutorialDialog);

    const std::string& shown = scene.GetComponent<scene::Label>(overlay.tutorialText)->text;
    // Wrapping writes line breaks into the label's own text, so a break proves that the long text
    // did not stay on one line.
    EXPECT_NE(shown.find('\n'), std::string::npos);
    EXPECT_GT(large.size.y, small.size.y);
    EXPECT_FLOAT_EQ(large.size.x, small.size.x);
    // It grows upwards from where it is placed, away from the board below it.
    EXPECT_FLOAT_EQ(large.center.y - large.size.y * 0.5f, small.center.y - small.size.y * 0.5f);
}

}  // namespace
}  // namespace cf::tutorials
