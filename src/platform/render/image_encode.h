#pragma once

#include <string>

#include "platform/render/image.h"

namespace cf::render {

// The image as a 24-bit RGB PNG (alpha dropped: a screenshot is opaque). Empty when it cannot be
// encoded.
std::string EncodeRgbPng(const Image& image);

}  // namespace cf::render
