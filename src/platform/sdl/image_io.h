#pragma once

#include <filesystem>
#include <optional>

#include "platform/render/image.h"

namespace cf::sdl {

// PNG files through SDL_image; failures are logged with the file name.
std::optional<render::Image> LoadImageFile(const std::filesystem::path& path);
bool SavePng(const render::Image& image, const std::filesystem::path& path);

}  // namespace cf::sdl
