/*
 * Returns the whole output when it is tall enough or empty, otherwise a centred portrait strip.
 */
#include "platform/render/game_area.h"

#include <algorithm>
#include <cmath>

namespace cf::render {

ScreenRect GameArea(ScreenSize output) {
    if (output.width <= 0 || output.height <= 0 ||
        static_cast<float>(output.height) / static_cast<float>(output.width) >= kSquarestPortrait) {
        return {0, 0, output.width, output.height};
    }
    // For 1920 x 1080 this gives 810, placed at x = 555.
    const int width = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(output.height) / kPillarboxedPortrait)));
    return {(output.width - width) / 2, 0, width, output.height};
}

}  // namespace cf::render
