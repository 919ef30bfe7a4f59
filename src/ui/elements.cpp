/*
 * Builds interface objects from a rect plus a look. CreateElement attaches the rect and lays it
 * out against the parent's size; CreateImage and CreateText then add the drawn component, always
 * in canvas space. That order matters for images, whose sprite size is read from the finished
 * rect.
 */
#include "ui/elements.h"

#include "ui/pointer_router.h"

namespace cf::ui {

scene::ObjectId CreateElement(scene::Scene& scene, std::string name, scene::ObjectId parent,
                              RectTransform rect) {
    const scene::ObjectId id = scene.Create(std::move(name), parent);
    scene.AddComponent(id, rect);
    // Under a parent without a RectTransform there is no size to lay out against, so the rect
    // stays as given.
    if (const auto* parentRect = scene.GetComponent<RectTransform>(scene.Parent(id))) {
        Layout(scene, id, parentRect->size);
    }
    return id;
}

scene::Sprite* AddImage(scene::Scene& scene, scene::ObjectId id, const Image& look) {
    scene::Sprite sprite;
    sprite.sprite = look.sprite;
    sprite.color = look.color;
    sprite.alpha = look.alpha;
    sprite.sortingOrder = look.sortingOrder;
    sprite.space = scene::DrawSpace::Canvas;
    // Without a rect the sprite keeps its default width and height.
    if (const auto* rect = scene.GetComponent<RectTransform>(id)) {
        sprite.width = rect->size.x;
        sprite.height = rect->size.y;
    }
    // A target already present is kept, so click handlers set by AddButton survive a later
    // AddImage.
    if (look.raycastTarget && !scene.HasComponent<PointerTarget>(id)) {
        scene.AddComponent(id, PointerTarget{});
    }
    return scene.AddComponent(id, std::move(sprite));
}

scene::Label* AddText(scene::Scene& scene, scene::ObjectId id, const Text& look) {
    scene::Label label;
    label.text = look.text;
    label.size = look.size;
    label.color = look.color;
    label.alignment = look.alignment;
    label.sortingOrder = look.sortingOrder;
    label.space = scene::DrawSpace::Canvas;
    return scene.AddComponent(id, std::move(label));
}

scene::ObjectId CreateImage(scene::Scene& scene, std::string name, scene::ObjectId parent,
                            RectTransform rect, const Image& look) {
    const scene::ObjectId id = CreateElement(scene, std::move(name), parent, rect);
    AddImage(scene, id, look);
    return id;
}

scene::ObjectId CreateText(scene::Scene& scene, std::string name, scene::ObjectId parent,
                           RectTransform rect, const Text& look) {
    const scene::ObjectId id = CreateElement(scene, std::move(name), parent, rect);
    AddText(scene, id, look);
    return id;
}

// The shift is relative, so layering inside the tree is kept: orders 2 and 5 with offset 100
// become 102 and 105. A second call adds the offset again, and children created afterwards are not
// raised.
void ShiftSortingOrder(scene::Scene& scene, scene::ObjectId root, int offset) {
    for (scene::Sprite* sprite : scene.GetComponentsInChildren<scene::Sprite>(root, true)) {
        sprite->sortingOrder += offset;
    }
    for (scene::Label* label : scene.GetComponentsInChildren<scene::Label>(root, true)) {
        label->sortingOrder += offset;
    }
}

}  // namespace cf::ui
