#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/image.h"

namespace cf::render {

// Pictures made while the game runs (downloaded avatars), drawn by name like atlas sprites. The
// renderer turns one into a texture the first time it is drawn. Main thread only.
namespace runtime_sprites {

inline constexpr std::string_view Prefix = "runtime/";

// Keeps the image and returns its new sprite name ("runtime/3").
std::string Add(Image image);
// Null when the name is not a runtime sprite (any more).
const Image* Find(std::string_view name);
void Remove(std::string_view name);
// Added or removed since start: a renderer drops cached textures when this changed.
std::uint64_t Generation();

}  // namespace runtime_sprites

}  // namespace cf::render
