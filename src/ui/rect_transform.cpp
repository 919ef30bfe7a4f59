/*
 * Resolves anchors, offsets and pivots into local positions and sizes, working from parent to
 * child. Layout picks the size to measure against, then Place and LayoutChildren call each other
 * down the tree. WorldRect reads the stored sizes back, so it is only as fresh as the last layout.
 */
#include "ui/rect_transform.h"

#include <cmath>

#include "platform/scene/components.h"

namespace cf::ui {

RectTransform RectTransform::Fixed(Vec2 size, Vec2 position, Vec2 anchor) {
    RectTransform rect;
    // Equal anchors span nothing, so sizeDelta alone becomes the size.
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

RectTransform RectTransform::Stretch(float inset) {
    RectTransform rect;
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    // Taken off both sides: an inset of 20 in a 1280 wide parent leaves 1240.
    rect.sizeDelta = {-2.0f * inset, -2.0f * inset};
    return rect;
}

bool CanvasRect::Contains(Vec2 point) const {
    // Points exactly on the edge count as inside.
    return std::abs(point.x - center.x) <= size.x * 0.5f &&
           std::abs(point.y - center.y) <= size.y * 0.5f;
}

namespace {

void SizeSprite(scene::Scene& scene, scene::ObjectId id, Vec2 size) {
    if (auto* sprite = scene.GetComponent<scene::Sprite>(id)) {
        sprite->width = size.x;
        sprite->height = size.y;
    }
}

void LayoutChildren(scene::Scene& scene, scene::ObjectId id, Vec2 parentSize);

// The parent's local frame has its centre at the origin.
void Place(scene::Scene& scene, scene::ObjectId id, RectTransform& rect, Vec2 parentSize) {
    // In a parent 1280 wide, anchors 0 and 1 land at -640 and 640.
    const Vec2 low{(rect.anchorMin.x - 0.5f) * parentSize.x,
                   (rect.anchorMin.y - 0.5f) * parentSize.y};
    const Vec2 high{(rect.anchorMax.x - 0.5f) * parentSize.x,
                    (rect.anchorMax.y - 0.5f) * parentSize.y};
    rect.size = {high.x - low.x + rect.sizeDelta.x, high.y - low.y + rect.sizeDelta.y};
    // Layout works in two dimensions, so the object's own depth is carried over.
    const float z = scene.LocalPosition(id).z;
    // Only the part of the size beyond the anchors' span moves the centre: a stretched element's
    // pivot rides along with its anchors.
    const Vec2 fromPivot{(0.5f - rect.pivot.x) * rect.sizeDelta.x,
                         (0.5f - rect.pivot.y) * rect.sizeDelta.y};
    // With pivot.x 0 and a sizeDelta.x of 320 the centre moves right by 160, which puts the left
    // edge on the anchored position.
    scene.SetLocalPosition(id,
                           {(low.x + high.x) * 0.5f + rect.anchoredPosition.x + fromPivot.x,
                            (low.y + high.y) * 0.5f + rect.anchoredPosition.y + fromPivot.y, z});
    SizeSprite(scene, id, rect.size);
    // Children measure against the size just computed, so this has to come last.
    LayoutChildren(scene, id, rect.size);
}

void LayoutChildren(scene::Scene& scene, scene::ObjectId id, Vec2 parentSize) {
    // Copied: nothing here reparents, but the span would not survive a hook that did.
    const std::vector<scene::ObjectId> children(scene.Children(id).begin(),
                                                scene.Children(id).end());
    for (scene::ObjectId child : children) {
        // A child without a RectTransform is passed over together with everything below it.
        if (auto* rect = scene.GetComponent<RectTransform>(child)) {
            Place(scene, child, *rect, parentSize);
        }
    }
}

}  // namespace

void Layout(scene::Scene& scene, scene::ObjectId id, Vec2 rootSize) {
    auto* rect = scene.GetComponent<RectTransform>(id);
    if (!rect) {
        return;
    }
    const scene::ObjectId parent = scene.Parent(id);
    // Uses the size stored by the parent's own last layout, so a resized parent has to be laid out
    // before its child.
    if (const auto* parentRect = scene.GetComponent<RectTransform>(parent)) {
        Place(scene, id, *rect, parentRect->size);
        return;
    }
    // With no parent rect to measure against, the anchors, offsets and sizeDelta are ignored here.
    rect->size = rootSize;
    SizeSprite(scene, id, rootSize);
    LayoutChildren(scene, id, rootSize);
}

void LayoutCanvas(scene::Scene& scene, scene::ObjectId root, Vec2 visibleSize) {
    if (!scene.HasComponent<RectTransform>(root)) {
        scene.AddComponent(root, RectTransform::Stretch());
    }
    const float z = scene.LocalPosition(root).z;
    // The centre goes to the origin because Layout leaves a root's position alone.
    scene.SetLocalPosition(root, {0.0f, 0.0f, z});
    Layout(scene, root, visibleSize);
}

CanvasRect WorldRect(const scene::Scene& scene, scene::ObjectId id) {
    const auto* rect = scene.GetComponent<RectTransform>(id);
    if (!rect) {
        return {};
    }
    const scene::Placement world = scene.World(id);
    // A mirrored element has a negative scale; the absolute value keeps its size positive for
    // Contains.
    return {{world.position.x, world.position.y},
            {rect->size.x * std::abs(world.scale.x), rect->size.y * std::abs(world.scale.y)}};
}

}  // namespace cf::ui
