#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/scene/sprite_draw.h"

namespace cf::render {

struct DrawItem {
    bool isText = false;
    std::uint32_t index = 0;  // into the sprite or the text list
};

// Interleaves texts into the sprite list without reordering either list: a text is drawn before
// the first remaining sprite whose (space, sortingOrder, order) is greater than its own, so a label
// sits over the sprite of its own object. World draws come before canvas draws at equal keys.
void MergeDrawOrder(std::span<const scene::SpriteDraw> sprites,
                    std::span<const scene::TextDraw> texts, std::vector<DrawItem>& out);

}  // namespace cf::render
