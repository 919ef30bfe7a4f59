#pragma once

#include <cstdint>
#include <vector>

// Pixel work on plain RGBA images (8 bits per channel, rows top to bottom, no row padding).
namespace cf::atlas {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

Image MakeImage(int width, int height);

bool IsFullyTransparent(const Image& image);

// Gives fully transparent pixels the average colour of their coloured neighbours, growing
// outward `passes` pixels, so linear filtering at a sprite's edge blends towards the sprite's own
// colour rather than towards black.
void BleedColour(Image& image, int passes);

// Copies `sprite` into `sheet` with its top-left at (x, y) and repeats its outermost pixels
// `border` pixels outward, so a scaled sprite sampled at its edge never reads a neighbour.
void BlitExtruded(const Image& sprite, Image& sheet, int x, int y, int border);

}  // namespace cf::atlas
