#pragma once

#include <array>

#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/scene/sprite_draw.h"

namespace cf::render {

// Maps the two draw spaces to screen pixels for one frame.
struct Placement {
    Camera camera;
    Canvas canvas;

    Vec2 ToScreen(scene::DrawSpace space, Vec2 point) const;
    float PixelsPerUnit(scene::DrawSpace space) const;
};

// Corners of a sprite on screen, in the order top-left, top-right, bottom-right, bottom-left of
// the unrotated, unflipped sprite; rotation turns it counter-clockwise as seen on screen.
using ScreenQuad = std::array<Vec2, 4>;

ScreenQuad SpriteQuad(const scene::SpriteDraw& sprite, const Placement& placement);

}  // namespace cf::render
