/*
 * Feeds JSON text to the atlas parser and checks the sprite rectangles and the errors that come
 * out. Input that is broken as a whole gives no layout, while a fault in one sprite is logged and
 * the rest of the layout is still returned. The file name is passed in just for the messages, so
 * no file is needed.
 */
#include "platform/render/atlas_layout.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace {

TEST(AtlasLayout, ReadsSpriteRects) {
    const auto layout = cf::render::ParseAtlasLayout(
        R"({"width": 64, "height": 32, "sprites": {
              "tile_color1": {"x": 2, "y": 2, "w": 28, "h": 28},
              "board_light": {"x": 34, "y": 0, "w": 30, "h": 32, "slice": [4, 5, 6, 7]}}})",
        "board.json");
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->width, 64);
    ASSERT_EQ(layout->sprites.size(), 2u);
    const cf::render::AtlasRect rect = layout->sprites.at("board_light");
    EXPECT_EQ(rect.x, 34);
    EXPECT_EQ(rect.h, 32);
    // The slice array is ordered left, right, top, bottom, so [4, 5, 6, 7] puts 4 on the left and
    // 7 at the bottom. A sprite without a slice gets zeros.
    EXPECT_EQ(rect.sliceLeft, 4);
    EXPECT_EQ(rect.sliceBottom, 7);
    EXPECT_EQ(layout->sprites.at("tile_color1").sliceRight, 0);
}

TEST(AtlasLayout, ErrorsNameTheFileAndFieldAndKeepTheGoodSprites) {
    struct Case {
        const char* json;
        const char* error;
        int spritesKept;  // -1: no layout at all
    };
    // The "wide" rect ends at 4 + 8 = 12, beyond the width of 8, and is dropped. A bad slice costs
    // less: the sprite itself stays, as with [5, 4, 0, 0], where 5 + 4 = 9 exceeds the width of 8.
    const Case cases[] = {
        {"{", "a.json: not valid JSON", -1},
        {R"({"height": 8, "sprites": {}})", "a.json: missing field \"width\"", -1},
        {R"({"width": "8", "height": 8, "sprites": {}})", "field \"width\" must be an integer", -1},
        {R"({"width": 8, "height": 8})", "field \"sprites\" must be an object", -1},
        {R"({"width": 8, "height": 8, "sprites": {"ok": {"x": 0, "y": 0, "w": 8, "h": 8},
             "wide": {"x": 4, "y": 0, "w": 8, "h": 8}}})",
         "a.json: sprites.wide: rect 4,0 8x8 does not lie inside the 8x8 atlas", 1},
        {R"({"width": 8, "height": 8, "sprites": {"ok": {"x": 0, "y": 0, "w": 8, "h": 8},
             "bad": {"x": 0, "y": 0, "w": 8}}})",
         "a.json: sprites.bad: missing field \"h\"", 1},
        {R"({"width": 8, "height": 8, "sprites": {"s": {"x": 0, "y": 0, "w": 8, "h": 8,
             "slice": [2, 2, 2]}}})",
         "a.json: sprites.s: field \"slice\" must be [left, right, top, bottom]", 1},
        {R"({"width": 8, "height": 8, "sprites": {"s": {"x": 0, "y": 0, "w": 8, "h": 8,
             "slice": [5, 4, 0, 0]}}})",
         "a.json: sprites.s: slice is larger than the sprite", 1},
    };
    for (const Case& c : cases) {
        cf::log::Capture capture;
        const auto layout = cf::render::ParseAtlasLayout(c.json, "a.json");
        EXPECT_EQ(capture.ErrorCount(), 1) << c.json;
        EXPECT_NE(capture.Text().find(c.error), std::string::npos) << capture.Text();
        // Maps a missing layout to -1, so that it can't be confused with a layout that has no
        // sprites.
        EXPECT_EQ(layout ? static_cast<int>(layout->sprites.size()) : -1, c.spritesKept);
    }
}

}  // namespace
