#pragma once

#include "platform/render/geometry.h"

namespace cf::render {

// The interface's reference canvas scaled to the screen. One uniform scale blends the width and
// height ratios in log space by `match` (0 = follow width, 1 = follow height), so a layout keeps
// its proportions on any aspect. Canvas units have their origin at the screen centre, y up.
struct Canvas {
    ScreenSize screen;
    Vec2 reference{1280.0f, 1920.0f};
    float match = 0.5f;

    float Scale() const;       // screen pixels per canvas unit
    Vec2 VisibleSize() const;  // the screen measured in canvas units

    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
};

}  // namespace cf::render
