/*
 * Checks the conversions between screen pixels, where y grows downwards, and the two spaces where
 * y grows upwards. The camera maps world units from a centre, half the visible height and the
 * screen size, and the canvas maps units scaled against a reference size. Points at the centre and
 * corners are converted one way or the other and compared with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/canvas.h"

namespace {

using cf::render::Camera;
using cf::render::Canvas;
using cf::render::ScreenSize;
using cf::render::Vec2;

void ExpectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST(Camera, ViewEdgesLandOnScreenEdgesOnAnyAspect) {
    for (const ScreenSize screen :
         {ScreenSize{540, 960}, ScreenSize{1920, 1080}, ScreenSize{7, 3}}) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        Camera camera{{2.0f, -1.0f}, 4.0f, screen};
        // Half the height is 4 units, so a 540x960 screen shows 4 * 540 / 960 = 2.25 units to
        // either side. The top-left corner is then (2 - 2.25, -1 + 4) = (-0.25, 3).
        const float halfWidth = 4.0f * screen.width / screen.height;
        const float w = static_cast<float>(screen.width);
        const float h = static_cast<float>(screen.height);
        ExpectNear(camera.WorldToScreen({2.0f, -1.0f}), {w / 2, h / 2});
        ExpectNear(camera.WorldToScreen({2.0f - halfWidth, 3.0f}), {0, 0});  // y up: top-left
        ExpectNear(camera.WorldToScreen({2.0f + halfWidth, -5.0f}), {w, h});
        EXPECT_NEAR(camera.VisibleWidth(), 2 * halfWidth, 1e-4f);
        ExpectNear(camera.ScreenToWorld(camera.WorldToScreen({0.3f, 7.5f})), {0.3f, 7.5f});
    }
}

// A screen of zero width and height must not let a division by zero spread infinity or NaN into
// world positions.
TEST(Camera, ZeroSizedScreenStaysFinite) {
    Camera camera{{}, 5.0f, {0, 0}};
    const Vec2 world = camera.ScreenToWorld({10, 10});
    EXPECT_TRUE(std::isfinite(world.x) && std::isfinite(world.y));
}

TEST(Canvas, ScaleBlendsWidthAndHeightRatiosInLogSpace) {
    struct Case {
        ScreenSize screen;
        float scale;
    };
    const Case cases[] = {
        {{1280, 1920}, 1.0f},
        {{640, 960}, 0.5f},
        {{1280, 960}, 0.70710678f},  // sqrt(1 x 0.5)
        {{1080, 2400}, 1.02698f},    // sqrt(0.84375 x 1.25)
    };
    for (const Case& c : cases) {
        Canvas canvas{c.screen};
        EXPECT_NEAR(canvas.Scale(), c.scale, 1e-4f) << c.screen.width << "x" << c.screen.height;
    }
    // Here the last argument 0 follows the width alone: 640 / 1280 = 0.5. An even blend with the
    // height ratio of 1 would give about 0.707.
    Canvas followWidth{{640, 1920}, {1280, 1920}, 0.0f};
    EXPECT_NEAR(followWidth.Scale(), 0.5f, 1e-5f);
}

TEST(Canvas, OriginIsTheScreenCentreWithYUp) {
    Canvas canvas{{640, 960}};  // scale 0.5
    ExpectNear(canvas.CanvasToScreen({0, 0}), {320, 480});
    // 320 - 640 * 0.5 = 0 across and 480 - 960 * 0.5 = 0 down, the top-left corner.
    ExpectNear(canvas.CanvasToScreen({-640, 960}), {0, 0});
    ExpectNear(canvas.ScreenToCanvas({640, 960}), {640, -960});
    const Vec2 visible = canvas.VisibleSize();
    ExpectNear(visible, {1280, 1920});
}

}  // namespace
