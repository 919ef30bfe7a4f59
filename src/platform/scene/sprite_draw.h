#pragma once

#include <cstdint>
#include <string>

namespace cf::scene {

// Colour with components in [0, 1].
struct Rgba {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// The edges of a 9-sliced sprite in its source pixels: they keep their size when the sprite is
// stretched, and only the middle stretches. All zero: drawn whole, unless its atlas declares a
// border.
struct SliceBorder {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    bool IsZero() const { return left <= 0.0f && right <= 0.0f && top <= 0.0f && bottom <= 0.0f; }

    friend bool operator==(const SliceBorder&, const SliceBorder&) = default;
};

// Which camera a draw belongs to: the board's orthographic world camera, or the interface canvas
// (1280 x 1920 reference units, origin at the canvas centre, y up).
enum class DrawSpace : std::uint8_t { World, Canvas };

// One sprite to draw this frame, already resolved to world (or canvas) placement. The scene
// produces these sorted; a backend draws them in order.
struct SpriteDraw {
    std::string sprite;  // atlas sprite name
    float x = 0.0f;      // centre
    float y = 0.0f;
    float width = 1.0f;  // drawn size, scale applied
    float height = 1.0f;
    float rotationDegrees = 0.0f;  // counter-clockwise about the centre
    Rgba color;                    // alpha already multiplied by the object's alpha
    bool flipX = false;
    int sortingOrder = 0;
    std::uint32_t order = 0;  // stable tie-break among equal sorting orders
    DrawSpace space = DrawSpace::World;
    SliceBorder slice;
    // Drawn units per source pixel of the slice border, scale applied.
    float sliceScaleX = 1.0f;
    float sliceScaleY = 1.0f;

    // Equal draws look the same: a window need not present a frame equal to the one it shows.
    friend bool operator==(const SpriteDraw&, const SpriteDraw&) = default;
};

// Text to draw this frame; same placement rules as SpriteDraw.
struct TextDraw {
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    float size = 1.0f;  // line height in the space's units
    Rgba color;
    int align = 0;  // -1 left, 0 centre, 1 right
    int sortingOrder = 0;
    std::uint32_t order = 0;
    DrawSpace space = DrawSpace::World;

    friend bool operator==(const TextDraw&, const TextDraw&) = default;
};

}  // namespace cf::scene
