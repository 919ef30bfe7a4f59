#pragma once

#include "platform/render/geometry.h"

namespace cf::render {

// Orthographic camera over the board's world: y up, screen pixels y down with the origin at the
// top-left. The visible height is always 2 x orthographicSize; the width follows the screen's
// aspect.
struct Camera {
    Vec2 center;
    float orthographicSize = 5.0f;  // half the visible world height
    ScreenSize screen;

    float Aspect() const;         // width / height
    float PixelsPerUnit() const;  // same on both axes
    float VisibleWidth() const;   // world units
    float VisibleHeight() const { return 2.0f * orthographicSize; }

    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screenPoint) const;
};

}  // namespace cf::render
