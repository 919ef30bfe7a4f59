/*
 * Merges two lists in a single pass, storing indices into them, so the output is valid only while
 * both lists stay unchanged.
 */
#include "platform/render/draw_order.h"

#include <tuple>

namespace cf::render {

namespace {

template <typename Draw>
auto Key(const Draw& draw) {
    // Tuples compare left to right, so space outranks sortingOrder.
    return std::tuple(static_cast<int>(draw.space), draw.sortingOrder, draw.order);
}

}  // namespace

void MergeDrawOrder(std::span<const scene::SpriteDraw> sprites,
                    std::span<const scene::TextDraw> texts, std::vector<DrawItem>& out) {
    out.clear();
    out.reserve(sprites.size() + texts.size());
    std::size_t s = 0;
    std::size_t t = 0;
    while (s < sprites.size() || t < texts.size()) {
        // The strict comparison lets the sprite go first on equal keys.
        const bool takeText =
            s == sprites.size() || (t < texts.size() && Key(texts[t]) < Key(sprites[s]));
        if (takeText) {
            out.push_back({true, static_cast<std::uint32_t>(t++)});
        } else {
            out.push_back({false, static_cast<std::uint32_t>(s++)});
        }
    }
}

}  // namespace cf::render
