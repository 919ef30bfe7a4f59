/*
 * Holds an image as one flat byte array, four bytes per pixel.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace cf::render {

// 8-bit RGBA pixels, rows top to bottom, no padding.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    struct Pixel {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        std::uint8_t a = 0;
    };

    Image() = default;
    // Starts as transparent black; widening before multiplying avoids int overflow.
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

    // Coordinates must lie inside the image, as nothing checks them. In an image 10 wide, (3, 2)
    // starts at byte 92.
    Pixel At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    void Set(int x, int y, Pixel p) {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        rgba[i] = p.r;
        rgba[i + 1] = p.g;
        rgba[i + 2] = p.b;
        rgba[i + 3] = p.a;
    }
};

}  // namespace cf::render
