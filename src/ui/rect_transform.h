#pragma once

#include "platform/render/geometry.h"
#include "platform/scene/scene.h"

// Interface elements are scene objects placed in canvas units (the 1280 x 1920 reference canvas,
// origin at its centre, y up). Each carries a RectTransform; Layout turns anchors into the
// object's local position and size. An element's Sprite is drawn at the element's size.
//
// Layout runs when asked (element creation, a popup or panel being shown, a change of screen
// size), not every frame, so a tween that moves an element keeps its effect until the element is
// laid out again.
namespace cf::ui {

using render::Vec2;

struct RectTransform {
    // The part of the parent's rect the element hangs on, as fractions (0, 0) bottom-left to
    // (1, 1) top-right. Equal corners pin the element to a point; 0 and 1 stretch it.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{};         // the pivot relative to the anchors' centre
    Vec2 sizeDelta{100.0f, 100.0f};  // size beyond the span between the anchors
    Vec2 size{};                     // set by Layout: the element's own size before scale
    // The point of the element that anchoredPosition places, as fractions of its own rect
    // ((0, 0) bottom-left). An element grows away from its pivot when its size changes.
    Vec2 pivot{0.5f, 0.5f};

    // A fixed-size element pinned to a point of its parent (the centre by default).
    static RectTransform Fixed(Vec2 size, Vec2 position = {}, Vec2 anchor = {0.5f, 0.5f});
    // Covers the parent's rect, less `inset` on every side.
    static RectTransform Stretch(float inset = 0.0f);
};

// Marks the root of an interface tree; its rect is the visible canvas.
struct CanvasRoot {};

// An element's rect in canvas units, scale included; rotation is ignored.
struct CanvasRect {
    Vec2 center;
    Vec2 size;

    bool Contains(Vec2 point) const;
};

// Lays out `id` against its parent's rect, then every descendant that has a RectTransform. A root
// (or an element whose parent has no RectTransform) keeps its position and takes `rootSize`.
void Layout(scene::Scene& scene, scene::ObjectId id, Vec2 rootSize);
// Lays out an interface root: it covers the visible canvas, centred.
void LayoutCanvas(scene::Scene& scene, scene::ObjectId root, Vec2 visibleSize);

CanvasRect WorldRect(const scene::Scene& scene, scene::ObjectId id);

}  // namespace cf::ui
