#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/components.h"
#include "ui/background_scaler.h"
#include "ui/button.h"
#include "ui/elements.h"
#include "ui/game_helper.h"
#include "ui/popup_controller.h"
#include "ui/sprite_swapper.h"
#include "ui/star_effect.h"

namespace cf::ui {
namespace {

TEST(StarEffect, SetYellowStarShowsStarsUpToTheIndex) {
    struct Case {
        int index;
        std::vector<bool> shown;
    };
    // The index is inclusive: 0 shows one star and 1 shows two. The outer cases pin the limits,
    // where -1 shows none and 7, past the end of the three-star list, shows all three.
    for (const Case& c : {Case{0, {true, false, false}}, Case{-1, {false, false, false}},
                          Case{1, {true, true, false}}, Case{7, {true, true, true}}}) {
        SCOPED_TRACE(c.index);
        scene::Scene scene;
        StarEffect effect;
        for (int i = 0; i < 3; ++i) {
            effect.starList.push_back(scene.Create("Star"));
        }
        scene.SetActive(effect.starList[0], false);  // shown again when asked
        effect.SetYellowStar(scene, c.index);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(scene.ActiveSelf(effect.starList[i]), c.shown[i]) << i;
        }
    }
}

TEST(SpriteSwapper, SwapsBetweenTheTwoLooksAndStartsFromTheEnabledOne) {
    scene::Scene scene;
    const scene::ObjectId id = scene.Create("Music");
    // The starting sprite is neither of the swapper's two names. The first swap must still settle
    // on music_on, and the next one then goes to music_off.
    AddImage(scene, id, Image{.sprite = "authored"});
    const SpriteSwapper swapper{"music_on", "music_off"};
    auto sprite = [&] { return scene.GetComponent<scene::Sprite>(id)->sprite; };

    swapper.SwapSprite(scene, id);
    EXPECT_EQ(sprite(), "music_on");
    swapper.SwapSprite(scene, id);
    EXPECT_EQ(sprite(), "music_off");
    swapper.SetEnabled(scene, id, true);
    EXPECT_EQ(sprite(), "music_on");
    swapper.SetEnabled(scene, id, false);
    EXPECT_EQ(sprite(), "music_off");
}

TEST(BackgroundScaler, ScalesOnlyOnTheSquarestScreens) {
    struct Case {
        int width, height;
        float expected;
    };
    for (const Case& c : {Case{1536, 2048, 1.3f}, Case{1080, 1920, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const render::ScreenSize screen{c.width, c.height};
        scene::Scene scene;
        const scene::ObjectId backdrop = scene.Create("Backdrop");
        scene.AddComponent(backdrop, BackgroundScaler{{1.3f, 1.3f, 1.0f}, &screen});
        EXPECT_FLOAT_EQ(scene.LocalScale(backdrop).x, c.expected);
        scene.SetLocalScale(backdrop, {1.0f, 1.0f, 1.0f});
        scene.SetActive(backdrop, false);
        scene.SetActive(backdrop, true);
        EXPECT_FLOAT_EQ(scene.LocalScale(backdrop).x, 1.0f) << "applied at start only";
    }
}

TEST(PopupController, DropsDownAsksItsAnimationToCloseAndClosesFromItsButton) {
    scene::Scene scene;
    const scene::ObjectId menu = scene.Create("Settings");
    const scene::ObjectId panel = scene.Create("Panel", menu);
    scene.AddComponent(panel, scene::Animator{});
    scene.SetActive(panel, false);
    const scene::ObjectId close = scene.Create("Close", menu);
    AddButton(scene, close);
    int closed = 0;
    PopupController controller;
    controller.popup = panel;
    controller.closeBtn = close;
    controller.OnClosed.AddListener([&] { ++closed; });
    scene.AddComponent(menu, controller);
    // The calls below go to the component the scene holds, not to the local controller. The
    // listener was attached before the hand-over, so the count checked at the end also shows that
    // it came along.
    const PopupController& live = *scene.GetComponent<PopupController>(menu);

    live.DropDownSetting(scene);
    EXPECT_TRUE(scene.ActiveSelf(panel));
    // With the panel already showing, the same call only raises the animator's "close" flag;
    // hiding is left to the animation, so the panel must still be active.
    live.DropDownSetting(scene);
    EXPECT_TRUE(scene.GetComponent<scene::Animator>(panel)->GetBool("close"));
    EXPECT_TRUE(scene.ActiveSelf(panel)) << "the animation does the closing";

    scene.GetComponent<Button>(close)->onClick.Invoke();
    EXPECT_FALSE(scene.ActiveSelf(panel));
    EXPECT_EQ(closed, 1);
}

TEST(RectTransform, AnchorsPlaceAndSizeElementsInTheirParentsRect) {
    scene::Scene scene;
    const scene::ObjectId root = scene.Create("Canvas");
    // The root rectangle is centred on the origin, so x runs from -500 to 500 and y from -1000 to
    // 1000.
    LayoutCanvas(scene, root, {1000.0f, 2000.0f});
    struct Case {
        const char* what;
        RectTransform rect;
        Vec2 center;
        Vec2 size;
    };
    // Expected centres follow from anchor, offset and pivot. The top edge is at 1000, so an offset
    // of -100 gives 900. A bottom-right pivot at (360, 115) with size 200 x 100 gives 360 - 100 =
    // 260 and 115 + 50 = 165. Stretched elements add sizeDelta to the parent's 1000, so -100
    // leaves 900.
    const Case cases[] = {
        {"fixed at the centre", RectTransform::Fixed({200, 100}, {10, -20}), {10, -20}, {200, 100}},
        {"stretched with an inset", RectTransform::Stretch(50.0f), {0, 0}, {900, 1900}},
        {"pinned to the top edge",
         RectTransform::Fixed({300, 200}, {0, -100}, {0.5f, 1.0f}),
         {0, 900},
         {300, 200}},
        {"stretched along the bottom",
         RectTransform{.anchorMin = {0, 0},
                       .anchorMax = {1, 0},
                       .anchoredPosition = {0, 60},
                       .sizeDelta = {0, 120},
                       .size = {}},
         {0, -940},
         {1000, 120}},
        {"placed by its bottom-right corner",
         RectTransform{.anchoredPosition = {360, 115}, .sizeDelta = {200, 100}, .pivot = {1, 0}},
         {260, 165},
         {200, 100}},
        {"stretched along the bottom, grown up from its bottom edge",
         RectTransform{.anchorMin = {0, 0},
                       .anchorMax = {1, 0},
                       .sizeDelta = {-100, 120},
                       .pivot = {0.5f, 0.0f}},
         {0, -940},
         {900, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const scene::ObjectId id = CreateImage(scene, "Element", root, c.rect, Image{});
        const CanvasRect placed = WorldRect(scene, id);
        EXPECT_FLOAT_EQ(placed.center.x, c.center.x);
        EXPECT_FLOAT_EQ(placed.center.y, c.center.y);
        EXPECT_FLOAT_EQ(placed.size.x, c.size.x);
        EXPECT_FLOAT_EQ(placed.size.y, c.size.y);
        EXPECT_FLOAT_EQ(scene.GetComponent<scene::Sprite>(id)->width, c.size.x);
        EXPECT_EQ(scene.GetComponent<scene::Sprite>(id)->space, scene::DrawSpace::Canvas);
    }
}

}  // namespace
}  // namespace cf::ui
