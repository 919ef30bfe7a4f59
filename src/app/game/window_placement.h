#pragma once

#include <filesystem>
#include <optional>

#include "platform/render/window.h"

// The window's place and size kept between launches, as "window.json" in the data folder.
namespace cf::app {

inline constexpr const char* kWindowPlacementFile = "window.json";

// Nothing when the file is absent; also nothing, logged with the file, field and reason, when it
// cannot be read or holds something no window could be.
std::optional<render::WindowPlacement> LoadWindowPlacement(const std::filesystem::path& file);
// False, logged, when the file cannot be written.
bool SaveWindowPlacement(const std::filesystem::path& file,
                         const render::WindowPlacement& placement);

}  // namespace cf::app
