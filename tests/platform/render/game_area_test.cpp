#include "platform/render/game_area.h"

#include <gtest/gtest.h>

namespace cf::render {
namespace {

TEST(GameArea, PortraitWindowsAreUsedWholeAndWiderOnesKeepAPortraitMiddle) {
    struct Case {
        ScreenSize output;
        ScreenRect area;
    };
    const Case cases[] = {
        {{540, 960}, {0, 0, 540, 960}},       // 16:9 phone
        {{768, 1024}, {0, 0, 768, 1024}},     // 4:3 tablet
        {{600, 700}, {0, 0, 600, 700}},       // the squarest portrait still whole
        {{1280, 720}, {370, 0, 540, 720}},    // landscape: 3:4 in the middle
        {{1000, 1000}, {125, 0, 750, 1000}},  // square
        {{0, 0}, {0, 0, 0, 0}},               // minimised
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameArea(c.output), c.area) << c.output.width << "x" << c.output.height;
    }
}

}  // namespace
}  // namespace cf::render
