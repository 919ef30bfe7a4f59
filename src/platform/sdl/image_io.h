#pragma once

#include <filesystem>
#include <optional>

#include "platform/render/image.h"

namespace cf::sdl {

// PNG files, read and written with stb; failures are logged with the file name.
std::optional<render::Image> LoadImageFile(const std::filesystem::path& path);
bool SavePng(const render::Image& image, const std::filesystem::path& path);

}  // namespace cf::sdl
