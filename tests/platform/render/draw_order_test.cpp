#include "platform/render/draw_order.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cf::scene::DrawSpace;
using cf::scene::SpriteDraw;
using cf::scene::TextDraw;

SpriteDraw S(int sorting, std::uint32_t order, DrawSpace space = DrawSpace::World) {
    SpriteDraw draw;
    draw.sortingOrder = sorting;
    draw.order = order;
    draw.space = space;
    return draw;
}

TextDraw T(int sorting, std::uint32_t order, DrawSpace space = DrawSpace::World) {
    TextDraw draw;
    draw.sortingOrder = sorting;
    draw.order = order;
    draw.space = space;
    return draw;
}

std::string Merged(const std::vector<SpriteDraw>& sprites, const std::vector<TextDraw>& texts) {
    std::vector<cf::render::DrawItem> items;
    cf::render::MergeDrawOrder(sprites, texts, items);
    std::string out;
    for (const auto& item : items) {
        out += (item.isText ? "t" : "s") + std::to_string(item.index) + " ";
    }
    return out;
}

TEST(DrawOrder, TextsJoinTheSpriteListWithoutReorderingIt) {
    constexpr DrawSpace C = DrawSpace::Canvas;
    // A label goes over the sprite of its own object (equal keys) and under later ones.
    EXPECT_EQ(Merged({S(0, 1), S(0, 2)}, {T(0, 1)}), "s0 t0 s1 ");
    EXPECT_EQ(Merged({S(0, 1), S(5, 0)}, {T(2, 9), T(7, 0)}), "s0 t0 s1 t1 ");
    // Canvas draws come after world draws whatever their sorting order.
    EXPECT_EQ(Merged({S(100, 0), S(-5, 0, C)}, {T(200, 0), T(-9, 0, C)}), "s0 t0 t1 s1 ");
    // The sprite list's own order is kept even when it is not sorted by key.
    EXPECT_EQ(Merged({S(9, 0), S(1, 0)}, {T(5, 0)}), "t0 s0 s1 ");
    EXPECT_EQ(Merged({}, {T(1, 0), T(0, 0)}), "t0 t1 ");
}

}  // namespace
