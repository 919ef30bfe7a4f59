#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/render/image.h"

namespace cf::render {

struct DecodedImage {
    std::optional<Image> image;
    std::string error;  // why there is no image
};

// PNG or JPEG bytes (told apart by their content, not by a name) to RGBA. Runs without a window,
// so headless runs decode what the window would show.
DecodedImage DecodeImage(std::span<const std::uint8_t> bytes);

}  // namespace cf::render
