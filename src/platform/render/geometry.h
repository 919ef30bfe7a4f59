#pragma once

namespace cf::render {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

// Output size in pixels (the drawable size on high-DPI screens, not window points).
struct ScreenSize {
    int width = 540;
    int height = 960;
};

}  // namespace cf::render
