#include <stb_image_write.h>

#include <vector>

#include "support/playfab/playfab_server.h"

namespace cf::testing {

namespace {

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::vector<std::uint8_t> Fill(int width, int height, std::uint8_t r, std::uint8_t g,
                               std::uint8_t b) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
    }
    return pixels;
}

}  // namespace

std::string EncodePng(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const auto pixels = Fill(width, height, r, g, b);
    std::string out;
    stbi_write_png_to_func(Append, &out, width, height, 3, pixels.data(), width * 3);
    return out;
}

std::string EncodeJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const auto pixels = Fill(width, height, r, g, b);
    std::string out;
    stbi_write_jpg_to_func(Append, &out, width, height, 3, pixels.data(), 90);
    return out;
}

}  // namespace cf::testing
