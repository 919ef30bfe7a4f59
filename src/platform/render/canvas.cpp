/*
 * Scales canvas units to pixels and maps points both ways around the screen centre, flipping y.
 * Every method takes its factor from Scale.
 */
#include "platform/render/canvas.h"

#include <algorithm>
#include <cmath>

namespace cf::render {

namespace {

// Zero pixels would make the logarithm in Scale infinite.
float SafeExtent(int pixels) {
    return static_cast<float>(std::max(pixels, 1));
}

}  // namespace

float Canvas::Scale() const {
    const float logWidth = std::log(SafeExtent(screen.width) / reference.x);
    const float logHeight = std::log(SafeExtent(screen.height) / reference.y);
    // At 540 x 960 the ratios are 0.422 and 0.5; an even match gives their geometric mean, about
    // 0.459.
    return std::exp(logWidth + (logHeight - logWidth) * match);
}

Vec2 Canvas::VisibleSize() const {
    const float scale = Scale();
    return {SafeExtent(screen.width) / scale, SafeExtent(screen.height) / scale};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const {
    const float scale = Scale();
    return {SafeExtent(screen.width) * 0.5f + canvasPoint.x * scale,
            SafeExtent(screen.height) * 0.5f - canvasPoint.y * scale};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPoint) const {
    const float scale = Scale();
    return {(screenPoint.x - SafeExtent(screen.width) * 0.5f) / scale,
            -(screenPoint.y - SafeExtent(screen.height) * 0.5f) / scale};
}

}  // namespace cf::render
