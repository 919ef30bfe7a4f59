/*
 * Prepares sprite pixels for an atlas and copies them into the sheet. Images are flat RGBA arrays
 * addressed through one offset calculation. BleedColour changes the hidden colour of transparent
 * pixels and BlitExtruded repeats a sprite's edge around it, so bleeding has to come first for the
 * repeated edge to carry the new colours.
 */
#include "atlas/sprite_sheet.h"

#include <algorithm>
#include <cstddef>

namespace cf::atlas {
namespace {

// Widened before multiplying, so large images do not overflow int.
std::size_t Offset(const Image& image, int x, int y) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
            static_cast<std::size_t>(x)) *
           4;
}

}  // namespace

Image MakeImage(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    // All zero means transparent black.
    image.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    return image;
}

bool IsFullyTransparent(const Image& image) {
    // Alpha is the fourth byte of a pixel. An image without pixels counts as transparent.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 0) {
            return false;
        }
    }
    return true;
}

void BleedColour(Image& image, int passes) {
    const int w = image.width;
    const int h = image.height;
    // A pixel is "coloured" once it is visible or has been given a colour by an earlier pass.
    std::vector<bool> coloured(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            coloured[static_cast<std::size_t>(y) * w + x] =
                image.rgba[Offset(image, x, y) + 3] != 0;
        }
    }
    for (int pass = 0; pass < passes; ++pass) {
        // Pixels filled in this pass are marked only after it ends. Otherwise a colour would run
        // along the scan direction in a single pass; this way it grows one pixel per pass on all
        // sides.
        std::vector<std::size_t> filled;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (coloured[static_cast<std::size_t>(y) * w + x]) {
                    continue;
                }
                int sum[3] = {0, 0, 0};
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h ||
                            !coloured[static_cast<std::size_t>(ny) * w + nx]) {
                            continue;
                        }
                        const std::size_t n = Offset(image, nx, ny);
                        sum[0] += image.rgba[n];
                        sum[1] += image.rgba[n + 1];
                        sum[2] += image.rgba[n + 2];
                        ++count;
                    }
                }
                if (count == 0) {
                    continue;
                }
                const std::size_t o = Offset(image, x, y);
                // Only the three colour bytes change; alpha stays 0, so the picture looks the
                // same. The average rounds down: 255, 0 and 0 give 85.
                for (int c = 0; c < 3; ++c) {
                    image.rgba[o + c] = static_cast<std::uint8_t>(sum[c] / count);
                }
                filled.push_back(static_cast<std::size_t>(y) * w + x);
            }
        }
        // A pass that fills nothing means later ones would not either.
        if (filled.empty()) {
            return;
        }
        for (std::size_t i : filled) {
            coloured[i] = true;
        }
    }
}

void BlitExtruded(const Image& sprite, Image& sheet, int x, int y, int border) {
    for (int dy = -border; dy < sprite.height + border; ++dy) {
        // Clamping picks the nearest sprite row for border rows. With height 8 and border 2, dy
        // runs from -2 to 9 and reads rows 0, 0, 0, 1 and so on to 7, 7, 7. The sprite needs at
        // least one pixel, or the clamp range would be inverted.
        const int sy = std::clamp(dy, 0, sprite.height - 1);
        const int ty = y + dy;
        // Border that falls outside the sheet is cut off.
        if (ty < 0 || ty >= sheet.height) {
            continue;
        }
        for (int dx = -border; dx < sprite.width + border; ++dx) {
            const int sx = std::clamp(dx, 0, sprite.width - 1);
            const int tx = x + dx;
            if (tx < 0 || tx >= sheet.width) {
                continue;
            }
            const std::size_t from = Offset(sprite, sx, sy);
            const std::size_t to = Offset(sheet, tx, ty);
            std::copy_n(sprite.rgba.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        sheet.rgba.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
}

}  // namespace cf::atlas
