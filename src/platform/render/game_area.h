#pragma once

#include "platform/render/geometry.h"

namespace cf::render {

// The part of the output the game draws into, in output pixels from the top left.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    ScreenSize Size() const { return {width, height}; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The interface is laid out for portrait phone screens, the squarest being 4:3. A window wider
// than that keeps the game at 3:4 in its middle, with bars at the sides, rather than letting the
// goals and counters leave the screen.
inline constexpr float kSquarestPortrait = 1.1666666f;  // height / width
inline constexpr float kPillarboxedPortrait = 4.0f / 3.0f;

ScreenRect GameArea(ScreenSize output);

}  // namespace cf::render
