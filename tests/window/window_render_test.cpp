#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/log/log.h"
#include "platform/sdl/image_io.h"
#include "platform/sdl/sdl_window.h"
#include "test_assets.h"

namespace {

using cf::render::Image;
using cf::scene::DrawSpace;
using cf::scene::Rgba;
using cf::scene::SpriteDraw;
using cf::scene::TextDraw;

constexpr Rgba kBlack{0, 0, 0, 1};

// Makes a square sprite centred on (x, y). An empty name gives a plain quad in `color`; with a
// named sprite the colour multiplies the image, and the default one leaves it as it is.
SpriteDraw Sprite(const char* name, float x, float y, float size, Rgba color = {}) {
    SpriteDraw draw;
    draw.sprite = name;
    draw.x = x;
    draw.y = y;
    draw.width = size;
    draw.height = size;
    draw.color = color;
    return draw;
}

// Lets red, green and blue each be 3 off, since blending can land between two 8-bit values (255 *
// 0.5 = 127.5). The alpha in `want` is not compared.
void ExpectPixel(const Image& image, int x, int y, Image::Pixel want, const char* what) {
    const Image::Pixel got = image.At(x, y);
    const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
    EXPECT_TRUE(near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b))
        << what << " at " << x << "," << y << ": got " << int(got.r) << "," << int(got.g) << ","
        << int(got.b) << " want " << int(want.r) << "," << int(want.g) << "," << int(want.b);
}

class WindowRender : public ::testing::Test {
protected:
    // Called by the tests themselves and not from SetUp, so a test can choose another size or
    // change the atlas files first. Returns void because the ASSERT macros need that.
    void Open(int width = 100, int height = 100) {
        window = cf::sdl::OpenWindow(assets.Options(width, height));
        ASSERT_NE(window, nullptr);
    }

    // One frame of the given draws, read back before it is presented.
    Image Frame(const std::vector<SpriteDraw>& sprites, const std::vector<TextDraw>& texts = {}) {
        cf::render::Renderer& renderer = window->GetRenderer();
        renderer.BeginFrame(kBlack);
        renderer.Draw(sprites, texts, camera, canvas);
        // Has to come before Present: SDL does not promise to keep the back buffer's content after
        // that. A failed read turns into a default Image below.
        std::optional<Image> image = renderer.ReadPixels();
        renderer.Present();
        return image.value_or(Image{});
    }

    // gtest sets the current test info before it constructs the fixture, so the name is available
    // here. Declared ahead of `window` so that the window is destroyed first, while the assets
    // still exist.
    cf::testing::TestAssets assets{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::unique_ptr<cf::render::Window> window;
    cf::render::Camera camera;  // size 5: 10 px a unit on a 100 px high window
    cf::render::Canvas canvas;
};

// At 10 px a unit, a sprite of size 4 at (-2.5, 2.5) is centred on pixel (25, 25) and covers 5 to
// 45 both ways. Blue covers x from 15 to 55, so x = 8 shows red alone and x = 35 the overlap.
TEST_F(WindowRender, ScreenshotShowsColourOrderAlphaAndBothSpaces) {
    Open();
    SpriteDraw canvasYellow = Sprite("yellow", 0, 0, 200);  // 200 canvas units = 12.8 px here
    canvasYellow.space = DrawSpace::Canvas;
    const std::vector<SpriteDraw> sprites{
        Sprite("red", -2.5f, 2.5f, 4),
        Sprite("blue", -1.5f, 2.5f, 4),  // drawn later, so over the red where they overlap
        Sprite("green", 2.5f, 2.5f, 4),
        Sprite("half", 2.5f, 2.5f, 4),
        Sprite("", -2.5f, -2.5f, 4, {1, 0, 1, 1}),
        Sprite("white", 2.5f, -2.5f, 4, {0, 0.5f, 1, 0.5f}),
        canvasYellow,
    };
    // Frame is not used here because the screenshot has to be saved between Draw and Present.
    cf::render::Renderer& renderer = window->GetRenderer();
    renderer.BeginFrame(kBlack);
    renderer.Draw(sprites, {}, camera, canvas);
    const auto path = assets.Root() / "shot.png";
    ASSERT_TRUE(renderer.SaveScreenshot(path));
    renderer.Present();

    const std::optional<Image> shot = cf::sdl::LoadImageFile(path);
    ASSERT_TRUE(shot.has_value());
    ASSERT_EQ(shot->width, 100);
    ASSERT_EQ(shot->height, 100);
    ExpectPixel(*shot, 8, 25, {255, 0, 0, 255}, "red left of the overlap");
    ExpectPixel(*shot, 35, 25, {0, 0, 255, 255}, "later blue over red");
    ExpectPixel(*shot, 75, 25, {128, 255, 128, 255}, "half-transparent white over green");
    ExpectPixel(*shot, 25, 75, {255, 0, 255, 255}, "untextured quad");
    // Tint times alpha over black: green is 0.5 * 0.5 * 255 = 64, blue is 1 * 0.5 * 255 = 128.
    ExpectPixel(*shot, 75, 75, {0, 64, 128, 255}, "tinted white at alpha 0.5 over black");
    // The canvas sprite reaches 6.4 px each way from the centre, about 44 to 56. The point at y =
    // 60 is past it and in the gap between the world sprites, so it must be background.
    ExpectPixel(*shot, 50, 50, {255, 255, 0, 255}, "canvas sprite at the screen centre");
    ExpectPixel(*shot, 50, 60, {0, 0, 0, 255}, "outside the 12.8 px canvas sprite");
}

TEST_F(WindowRender, RotationIsCounterClockwiseAndFlipMirrors) {
    Open();
    // "split" is red on its left half, blue on its right half.
    struct Case {
        float degrees;
        bool flip;
        int redX, redY, blueX, blueY;
    };
    // At 90 degrees the left half turns to the bottom, so red moves from (35, 50) to (50, 65). The
    // last case pins the order of the two steps: flipping first puts red on the right, and the
    // turn then takes it up to (50, 35). Turning first would leave it at (50, 65).
    const Case cases[] = {
        {0, false, 35, 50, 65, 50},   {0, true, 65, 50, 35, 50},    {90, false, 50, 65, 50, 35},
        {-90, false, 50, 35, 50, 65}, {180, false, 65, 50, 35, 50}, {90, true, 50, 35, 50, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, flip " << c.flip);
        SpriteDraw split = Sprite("split", 0, 0, 6);
        split.rotationDegrees = c.degrees;
        split.flipX = c.flip;
        const Image image = Frame({split});
        ASSERT_EQ(image.width, 100);
        ExpectPixel(image, c.redX, c.redY, {255, 0, 0, 255}, "red half");
        ExpectPixel(image, c.blueX, c.blueY, {0, 0, 255, 255}, "blue half");
    }
}

TEST_F(WindowRender, ConsecutiveSpritesOfOneTextureShareADrawCall) {
    Open();
    struct Case {
        std::vector<const char*> names;
        int drawCalls;
    };
    // "yellow" comes from another atlas and an empty name has no texture, so both break a run of
    // "red". Red, yellow, red costs 3 calls and not 2, because sprites are drawn in the order
    // given and not regrouped by texture.
    const std::vector<Case> cases{
        {std::vector<const char*>(60, "red"), 1},
        {{"red", "green", "blue", "split", "white"}, 1},
        {{"red", "yellow", "red"}, 3},
        {{"", "", ""}, 1},
        {{"red", "", "red"}, 3},
        {{"red", "green", "yellow", "yellow"}, 2},
    };
    for (const Case& c : cases) {
        std::vector<SpriteDraw> sprites;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            // Ten columns from x = -4.5 to 4.5; 60 names go over the same row six times.
            sprites.push_back(Sprite(c.names[i], static_cast<float>(i % 10) - 4.5f, 0, 1));
        }
        Frame(sprites);
        const cf::render::RenderStats stats = window->GetRenderer().FrameStats();
        EXPECT_EQ(stats.drawCalls, c.drawCalls) << c.names.size() << " sprites from " << c.names[0];
        EXPECT_EQ(stats.sprites, static_cast<int>(c.names.size()));
    }
}

// The frame's 2 px border is drawn 10 px wide (half a unit a source pixel, 10 px a unit) however
// far the sprite is stretched; only the blue middle grows. Without slicing the 60 px wide sprite
// would show 15 px of red at each side, the 90 px one 22.
TEST_F(WindowRender, NineSlicedSpriteKeepsItsBorderWhenStretched) {
    Open();
    struct Case {
        float width;  // units, 10 px each; the sprite is 4 units high, centred
        int left;     // its left edge on screen
    };
    // 60 px around the centre runs from 20 to 80, and 90 px from 5 to 95.
    for (const Case c : {Case{6, 20}, Case{9, 5}}) {
        SCOPED_TRACE(c.width);
        SpriteDraw frame = Sprite("frame", 0, 0, 4);
        frame.width = c.width;
        frame.sliceScaleX = frame.sliceScaleY = 0.5f;
        // The extra sprite lies around y = 10, clear of the frame's 30 to 70, and serves the batch
        // check below.
        const Image image = Frame({frame, Sprite("red", 0, 4, 1)});
        const Image::Pixel red{255, 0, 0, 255};
        const Image::Pixel blue{0, 0, 255, 255};
        const int right = 100 - c.left;
        ExpectPixel(image, c.left + 2, 50, red, "left border");
        ExpectPixel(image, c.left + 8, 50, red, "left border");
        ExpectPixel(image, c.left + 12, 50, blue, "middle");
        ExpectPixel(image, right - 12, 50, blue, "middle");
        ExpectPixel(image, right - 8, 50, red, "right border");
        // The height stays at 40 px, so the top border is y = 30 to 40 and the bottom one 60 to
        // 70.
        ExpectPixel(image, 50, 32, red, "top border");
        ExpectPixel(image, 50, 38, red, "top border");
        ExpectPixel(image, 50, 42, blue, "middle");
        ExpectPixel(image, 50, 62, red, "bottom border");
        ExpectPixel(image, c.left + 5, 35, red, "corner");
        // Nine pieces and the next sprite of the same texture, still one batch.
        EXPECT_EQ(window->GetRenderer().FrameStats().drawCalls, 1);
        // The nine pieces count as one sprite.
        EXPECT_EQ(window->GetRenderer().FrameStats().sprites, 2);
    }
}

TEST_F(WindowRender, UnknownSpriteIsReportedOnceAndDrawsNothing) {
    Open();
    // Starts after Open, so only messages from the two frames are counted.
    cf::log::Capture capture;
    Frame({Sprite("no_such_sprite", 0, 0, 4)});
    const Image image = Frame({Sprite("no_such_sprite", 0, 0, 4)});
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_NE(capture.Text().find("no_such_sprite"), std::string::npos);
    EXPECT_EQ(window->GetRenderer().FrameStats().sprites, 0);
    ExpectPixel(image, 50, 50, {0, 0, 0, 255}, "nothing drawn");
}

TEST_F(WindowRender, AtlasProblemsAreReportedAndGoodSpritesStillDraw) {
    // A second atlas that repeats "red" (as yellow) and a table whose size disagrees with its
    // image.
    const auto atlas = assets.Root() / "atlas";
    std::filesystem::copy_file(atlas / "extra.png", atlas / "zz_repeat.png");
    // The temporary stream closes at the end of the statement, so the table is complete on disk
    // before Open reads it.
    std::ofstream(atlas / "zz_repeat.json")
        << R"({"width": 12, "height": 12, "sprites": {"red": {"x": 2, "y": 2, "w": 8, "h": 8}}})";
    std::filesystem::copy_file(atlas / "extra.png", atlas / "zz_size.png");
    std::ofstream(atlas / "zz_size.json")
        << R"({"width": 64, "height": 12, "sprites": {"lost": {"x": 2, "y": 2, "w": 8, "h": 8}}})";
    // Must exist before Open, which is where the atlases are loaded and checked.
    cf::log::Capture capture;
    Open();
    EXPECT_EQ(capture.ErrorCount(), 2) << capture.Text();
    EXPECT_NE(capture.Text().find("\"red\" is in both"), std::string::npos) << capture.Text();
    EXPECT_NE(capture.Text().find("zz_size.json: says 64x12"), std::string::npos) << capture.Text();
    EXPECT_FALSE(window->GetRenderer().HasSprite("lost"));
    ExpectPixel(Frame({Sprite("red", 0, 0, 4)}), 50, 50, {255, 0, 0, 255}, "first atlas wins");
}

TEST_F(WindowRender, AtlasesDecodedWhileTheWindowOpensDrawAsOnesDecodedOnFirstUse) {
    // "extra" is decoded ahead and never drawn (freed with the window); a name without an image
    // is passed over; an image cut short after its header is reported when first drawn.
    const auto atlas = assets.Root() / "atlas";
    std::ifstream whole(atlas / "extra.png", std::ios::binary);
    std::string head(40, '\0');
    whole.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::ofstream(atlas / "zz_damaged.png", std::ios::binary) << head;
    std::ofstream(atlas / "zz_damaged.json")
        << R"({"width": 12, "height": 12, "sprites": {"damaged": {"x": 2, "y": 2, "w": 8, "h": 8}}})";
    const auto drawn = [&](std::vector<std::string> firstAtlases) {
        cf::render::WindowOptions options = assets.Options();
        options.firstAtlases = std::move(firstAtlases);
        window = cf::sdl::OpenWindow(options);
        EXPECT_NE(window, nullptr);
        SpriteDraw split = Sprite("split", 0, 0, 6);
        split.rotationDegrees = 90;
        return Frame({Sprite("red", -2.5f, 2.5f, 4), split, Sprite("half", 2.5f, -2.5f, 4)});
    };
    const Image unfetched = drawn({});
    window.reset();
    cf::log::Capture capture;
    const Image prefetched = drawn({"board", "extra", "no_such_atlas", "zz_damaged"});
    ASSERT_EQ(prefetched.rgba.size(), unfetched.rgba.size());
    EXPECT_TRUE(prefetched.rgba == unfetched.rgba);
    EXPECT_EQ(capture.ErrorCount(), 0) << capture.Text();

    Frame({Sprite("damaged", 0, 0, 4)});
    const Image afterDamaged = Frame({Sprite("damaged", 0, 0, 4)});
    EXPECT_EQ(capture.ErrorCount(), 1) << capture.Text();
    EXPECT_NE(capture.Text().find("zz_damaged.png: cannot load atlas image"), std::string::npos)
        << capture.Text();
    ExpectPixel(afterDamaged, 50, 50, {0, 0, 0, 255}, "nothing drawn");
}

// Bounding box of the pixels that are not background.
struct Box {
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
};

// Counts a pixel as ink when its red is above 64, which skips the faint antialiased rim of light
// text on black; text with little red would be missed. The bounds are inclusive. Without ink the
// start values stay, so maxX is -1, which callers can test.
Box InkBox(const Image& image) {
    Box box;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y).r > 64) {
                box = {std::min(box.minX, x), std::min(box.minY, y), std::max(box.maxX, x),
                       std::max(box.maxY, y)};
            }
        }
    }
    return box;
}

TextDraw Text(const char* text, int align, Rgba color = {}) {
    TextDraw draw;
    draw.text = text;
    draw.size = 2;  // 20 px line height
    draw.align = align;
    draw.color = color;
    return draw;
}

TEST_F(WindowRender, TextIsAlignedOnItsAnchorAndAboutItsLineHigh) {
    if (!assets.HasFont()) {
        GTEST_SKIP() << "no test font installed";
    }
    Open(200, 100);  // anchor (0, 0) is pixel (100, 50)
    for (const int align : {-1, 0, 1}) {
        SCOPED_TRACE(testing::Message() << "align " << align);
        const Box box = InkBox(Frame({}, {Text("Hello", align)}));
        ASSERT_GE(box.maxX, 0) << "no text drawn";
        EXPECT_GT(box.maxX - box.minX, 20);
        // A 20 px line centred on y = 50 spans 40 to 60.
        EXPECT_GE(box.minY, 40);
        EXPECT_LE(box.maxY, 60);
        if (align < 0) {
            EXPECT_GE(box.minX, 99);
        } else if (align > 0) {
            EXPECT_LE(box.maxX, 101);
        } else {
            // The ink need not be centred exactly where the laid out text is, as glyphs can have
            // uneven space at their sides.
            EXPECT_NEAR((box.minX + box.maxX) / 2.0, 100.0, 3.0);
        }
    }
}

TEST_F(WindowRender, TextCacheReusesStringsAndDropsUnusedOnes) {
    if (!assets.HasFont()) {
        GTEST_SKIP() << "no test font installed";
    }
    Open();
    cf::render::Renderer& renderer = window->GetRenderer();
    // TextStats adds up over frames, so the `rendered` and `evicted` values expected below are
    // running totals.
    Frame({}, {Text("Score", 0)});
    Frame({}, {Text("Score", 0, {1, 1, 1, 0.5f})});  // alpha alone does not re-render
    EXPECT_EQ(renderer.TextStats().rendered, 1);
    Frame({}, {Text("Score", 0, {1, 0, 0, 1})});
    EXPECT_EQ(renderer.TextStats().rendered, 2);
    EXPECT_EQ(renderer.TextStats().entries, 2);

    // Kept for two frames after its last use (the test options), then dropped.
    Frame({});
    // White text was last used in the second frame, and the third and fourth passed without it.
    // Red was used in the third, so it lasts until the fifth.
    EXPECT_EQ(renderer.TextStats().entries, 1);
    Frame({});
    EXPECT_EQ(renderer.TextStats().entries, 0);
    EXPECT_EQ(renderer.TextStats().evicted, 2);

    // A text between two sprites of one atlas splits their batch.
    TextDraw label = Text("Score", 0);
    // Places the label between `first`, which keeps the default order, and `second` at 2. The
    // result is sprite, text, sprite: 3 calls, where the sprites alone would take 1.
    label.order = 1;
    SpriteDraw first = Sprite("red", -3, 0, 1);
    SpriteDraw second = Sprite("red", 3, 0, 1);
    second.order = 2;
    Frame({first, second}, {label});
    EXPECT_EQ(renderer.FrameStats().drawCalls, 3);
    EXPECT_EQ(renderer.FrameStats().texts, 1);
}

}  // namespace
