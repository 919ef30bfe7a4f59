#include "platform/render/image_decode.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

namespace cf::render {

namespace {

// Large enough for any avatar, small enough that a hostile header cannot ask for gigabytes.
constexpr int kMaxSide = 4096;

bool HasSignature(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0) {
        return true;
    }
    return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

}  // namespace

DecodedImage DecodeImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return {std::nullopt, "no image data"};
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX) || !HasSignature(bytes)) {
        return {std::nullopt, "neither PNG nor JPEG"};
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        return {std::nullopt,
                std::string("unreadable image header (") + stbi_failure_reason() + ")"};
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return {std::nullopt, "image of " + std::to_string(width) + " x " + std::to_string(height) +
                                  " pixels is outside 1 to " + std::to_string(kMaxSide)};
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (!pixels) {
        return {std::nullopt, std::string("cannot decode image (") + stbi_failure_reason() + ")"};
    }
    Image image(width, height);
    std::memcpy(image.rgba.data(), pixels, image.rgba.size());
    stbi_image_free(pixels);
    return {std::move(image), {}};
}

}  // namespace cf::render
