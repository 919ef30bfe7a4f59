/*
 * Chooses the camera or the canvas by draw space and uses that choice to place sprite corners on
 * screen. SpriteQuad rotates about the sprite's centre first and maps each corner afterwards.
 */
#include "platform/render/placement.h"

#include <cmath>
#include <numbers>

namespace cf::render {

Vec2 Placement::ToScreen(scene::DrawSpace space, Vec2 point) const {
    return space == scene::DrawSpace::World ? camera.WorldToScreen(point)
                                            : canvas.CanvasToScreen(point);
}

float Placement::PixelsPerUnit(scene::DrawSpace space) const {
    return space == scene::DrawSpace::World ? camera.PixelsPerUnit() : canvas.Scale();
}

ScreenQuad SpriteQuad(const scene::SpriteDraw& sprite, const Placement& placement) {
    const float radians = sprite.rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float hw = sprite.width * 0.5f;
    const float hh = sprite.height * 0.5f;
    // Rotate in the space's own y-up units, then map, so both spaces share one rule.
    const std::array<Vec2, 4> local{{{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}}};
    ScreenQuad quad;
    for (std::size_t i = 0; i < local.size(); ++i) {
        // At 90 degrees the top-left corner (-hw, hh) becomes (-hh, -hw), the lower left, which is
        // counter-clockwise with y up. The corner keeps its index, so the quad's order follows the
        // unrotated sprite.
        const Vec2 turned{local[i].x * c - local[i].y * s, local[i].x * s + local[i].y * c};
        quad[i] = placement.ToScreen(sprite.space, {sprite.x + turned.x, sprite.y + turned.y});
    }
    return quad;
}

}  // namespace cf::render
