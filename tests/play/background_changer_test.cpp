/*
 * Starts a BackgroundChanger at different levels and reads back the scene objects it manages: the
 * backdrop, the characters, the board frame and the size of the picture. The fixture builds a
 * screen root and a canvas and keeps one changer for the whole test. That changer is started or
 * fitted several times in a row, so anything left over from an earlier call would show in the next
 * check.
 */
#include "play/background_changer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/components.h"
#include "ui/rect_transform.h"

namespace cf::test {
namespace {

class BackgroundChangerTest : public testing::Test {
protected:
    // The body runs after the member initialisers, so the canvas exists and the changer is already
    // built when the layout is applied.
    BackgroundChangerTest() { ui::LayoutCanvas(scene, canvas, {1280.0f, 1920.0f}); }

    // Dereferences without a check, so it may be used just for objects that have a Sprite.
    const scene::Sprite& Look(scene::ObjectId id) { return *scene.GetComponent<scene::Sprite>(id); }
    bool Shown(scene::ObjectId id) { return scene.ActiveInHierarchy(id); }

    scene::Scene scene;
    scene::ObjectId root = scene.Create("GameScreen");
    scene::ObjectId canvas = scene.Create("Canvas", root);
    // Built from scene, root and canvas, so it has to stay declared after them.
    play::BackgroundChanger changer{scene, root, canvas};
};

TEST_F(BackgroundChangerTest, ChapterOfTwentyLevelsPicksBackdropAndCharacter) {
    struct Case {
        int level;
        int chapter;
        bool elephant;
    };
    // A chapter is (level - 1) / 20, counted from 0, so level 20 is still in chapter 0 and level
    // 21 opens chapter 1. Level 250 would give 12 and is held at 9, the same as level 200.
    for (const Case c :
         {Case{1, 0, true}, Case{20, 0, true}, Case{21, 1, false}, Case{40, 1, false},
          Case{41, 2, true}, Case{200, 9, false}, Case{250, 9, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        changer.Start(c.level);
        EXPECT_EQ(changer.Chapter(), c.chapter);
        // Picture names count chapters from 1, hence the + 1.
        EXPECT_EQ(Look(changer.background).sprite,
                  "backdrop_chapter" + std::to_string(c.chapter + 1));
        EXPECT_TRUE(Look(changer.background).visible);
        EXPECT_TRUE(Shown(changer.dog));
        EXPECT_EQ(Shown(changer.elephant), c.elephant);
        EXPECT_EQ(Shown(changer.cat), !c.elephant);
    }
}

TEST_F(BackgroundChangerTest, BoardFrameWithoutArtIsBuiltButDrawsNothing) {
    changer.Start(5);
    ASSERT_TRUE(scene.IsAlive(changer.board));
    EXPECT_FALSE(Look(changer.board).visible) << "an empty sprite would draw a white square";

    play::BackgroundChanger::Looks looks = play::BackgroundChanger::DefaultLooks();
    // Entry 1 is the one used below, since level 30 falls in chapter 1.
    looks.boardList[1] = "board_frame_2";
    play::BackgroundChanger framed(scene, root, canvas, looks);
    framed.Start(30);
    EXPECT_EQ(Look(framed.board).sprite, "board_frame_2");
    EXPECT_TRUE(Look(framed.board).visible);
}

TEST_F(BackgroundChangerTest, FitCoversTheCameraViewAtThePictureProportions) {
    // The picture's proportion is 1280 / 1920, about 0.67. The first screen, at about 0.46, is
    // narrower, so the height decides the size; the second, at 0.75, is wider, so the width does.
    for (const render::ScreenSize screen :
         {render::ScreenSize{1080, 2340}, render::ScreenSize{1536, 2048}}) {
        render::Camera camera;
        camera.center = {0.5f, -2.0f};
        camera.orthographicSize = 11.25f;
        camera.screen = screen;
        changer.Fit(camera);
        const scene::Sprite& picture = Look(changer.background);
        EXPECT_GE(picture.width, camera.VisibleWidth() - 1e-3f);
        EXPECT_GE(picture.height, camera.VisibleHeight() - 1e-3f);
        EXPECT_TRUE(picture.width <= camera.VisibleWidth() + 1e-3f ||
                    picture.height <= camera.VisibleHeight() + 1e-3f)
            << "covers the view, no larger";
        EXPECT_NEAR(picture.width / picture.height, 1280.0f / 1920.0f, 1e-4f);
        const scene::Vec3 at = scene.WorldPosition(changer.background);
        // The camera is away from the origin, so a picture that was resized but not moved would
        // fail here.
        EXPECT_FLOAT_EQ(at.x, 0.5f);
        EXPECT_FLOAT_EQ(at.y, -2.0f);
    }
}

}  // namespace
}  // namespace cf::test
