/*
 * Converts between world units and screen pixels with one scale, derived from screen height alone.
 * The two point mappings are inverses, so they must change together.
 */
#include "platform/render/camera.h"

#include <algorithm>

namespace cf::render {

namespace {

// A minimised window reports 0 x 0; keep the maths finite.
float SafeExtent(int pixels) {
    return static_cast<float>(std::max(pixels, 1));
}

// Keeps a zero or negative size from dividing by zero.
float SafeSize(float orthographicSize) {
    return std::max(orthographicSize, 1e-6f);
}

}  // namespace

float Camera::Aspect() const {
    return SafeExtent(screen.width) / SafeExtent(screen.height);
}

float Camera::PixelsPerUnit() const {
    return SafeExtent(screen.height) / (2.0f * SafeSize(orthographicSize));
}

float Camera::VisibleWidth() const {
    return VisibleHeight() * Aspect();
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    // At 540 x 960 and size 5 the scale is 96, so one unit above the centre lands at (270, 384).
    return {SafeExtent(screen.width) * 0.5f + (world.x - center.x) * ppu,
            SafeExtent(screen.height) * 0.5f - (world.y - center.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 screenPoint) const {
    const float ppu = PixelsPerUnit();
    return {center.x + (screenPoint.x - SafeExtent(screen.width) * 0.5f) / ppu,
            center.y - (screenPoint.y - SafeExtent(screen.height) * 0.5f) / ppu};
}

}  // namespace cf::render
