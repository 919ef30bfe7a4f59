/*
 * Turns the visible part of a scene tree into flat, sorted draw records. Both collectors share one
 * traversal, which hands them each active object together with its composed placement; they append
 * a record where the right component is present and visible, then sort once at the end. Nothing is
 * kept between calls, so the result depends only on the scene passed in.
 */
#include "platform/scene/sprite_collect.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/scene/components.h"

namespace cf::scene {
namespace {

// Visits active objects depth first with their world placement, composing once per object.
template <class Visit>
void ForEachActive(const Scene& scene, Visit&& visit) {
    struct Item {
        ObjectId id;
        Placement parent;
    };
    // An explicit stack instead of recursion, so a deep hierarchy cannot exhaust the call stack.
    // Siblings are pushed in reverse, which makes the first one pop, and be visited, first.
    std::vector<Item> stack;
    const auto roots = scene.Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        stack.push_back({*it, Placement{}});
    }
    while (!stack.empty()) {
        // Copied, because the pop and the pushes below would invalidate a reference into the
        // vector.
        const Item item = stack.back();
        stack.pop_back();
        // Skipping here drops the whole subtree, since its children are never pushed; testing the
        // object's own flag is therefore enough.
        if (!scene.ActiveSelf(item.id)) {
            continue;
        }
        const Placement world = Compose(item.parent, scene.LocalTransform(item.id));
        visit(item.id, world);
        const auto children = scene.Children(item.id);
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back({*it, world});
        }
    }
}

template <class Draw>
void SortDraws(std::vector<Draw>& draws) {
    // std::sort is not stable, so creation order is part of the key to keep equal sorting orders
    // from swapping between frames.
    std::sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) {
        return std::tie(a.space, a.sortingOrder, a.order) <
               std::tie(b.space, b.sortingOrder, b.order);
    });
}

Rgba Faded(Rgba color, float alpha) {
    color.a *= alpha;
    return color;
}

}  // namespace

void CollectSprites(const Scene& scene, std::vector<SpriteDraw>& out) {
    out.clear();
    ForEachActive(scene, [&](ObjectId id, const Placement& world) {
        const Sprite* sprite = scene.GetComponent<Sprite>(id);
        if (!sprite || !sprite->visible) {
            return;
        }
        SpriteDraw& draw = out.emplace_back();
        draw.sprite = sprite->sprite;
        draw.x = world.position.x;
        draw.y = world.position.y;
        // Sizes take the magnitude of the scale and flipX carries the sign of x: a width of 3
        // under a scale of -2 is drawn 6 wide and mirrored.
        draw.width = sprite->width * std::fabs(world.scale.x);
        draw.height = sprite->height * std::fabs(world.scale.y);
        draw.rotationDegrees = world.rotation;
        draw.color = Faded(sprite->color, sprite->alpha);
        draw.flipX = sprite->flipX != (world.scale.x < 0.0f);  // a mirrored parent flips too
        draw.sortingOrder = sprite->sortingOrder;
        draw.order = static_cast<std::uint32_t>(scene.CreationOrder(id));
        draw.space = sprite->space;
        draw.slice = sprite->slice;
        // Units per source pixel: the sprite's own value if positive, else 1 on the canvas and
        // 0.01 in the world, where a 20-pixel border under a scale of 2 becomes 0.4 units.
        const float pixel = sprite->slicePixelSize > 0.0f        ? sprite->slicePixelSize
                            : sprite->space == DrawSpace::Canvas ? 1.0f
                                                                 : 0.01f;
        draw.sliceScaleX = pixel * std::fabs(world.scale.x);
        draw.sliceScaleY = pixel * std::fabs(world.scale.y);
    });
    SortDraws(out);
}

void CollectTexts(const Scene& scene, std::vector<TextDraw>& out) {
    out.clear();
    ForEachActive(scene, [&](ObjectId id, const Placement& world) {
        const Label* label = scene.GetComponent<Label>(id);
        if (!label || !label->visible) {
            return;
        }
        TextDraw& draw = out.emplace_back();
        draw.text = label->text;
        draw.x = world.position.x;
        draw.y = world.position.y;
        // The size is a line height, so only the y scale counts.
        draw.size = label->size * std::fabs(world.scale.y);
        draw.color = Faded(label->color, label->alpha);
        draw.align = static_cast<int>(label->alignment);
        draw.sortingOrder = label->sortingOrder;
        draw.order = static_cast<std::uint32_t>(scene.CreationOrder(id));
        draw.space = label->space;
    });
    SortDraws(out);
}

}  // namespace cf::scene
