#pragma once

#include <memory>

#include "platform/render/window.h"

namespace cf::sdl {

// Opens the game's resizable, high-DPI aware window with its renderer and audio, loading atlases,
// the font and sound clips from options.assets. Null (logged) when SDL or the window cannot start.
std::unique_ptr<render::Window> OpenWindow(const render::WindowOptions& options);

}  // namespace cf::sdl
