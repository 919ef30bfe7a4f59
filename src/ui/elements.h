#pragma once

#include <string>

#include "platform/scene/components.h"
#include "platform/scene/scene.h"
#include "ui/rect_transform.h"

// Building blocks of interface trees: an element is a scene object with a RectTransform; an image
// adds a canvas-space Sprite; a label a canvas-space Label.
namespace cf::ui {

// The look of an image element.
struct Image {
    std::string sprite = "white";
    scene::Rgba color{};
    float alpha = 1.0f;
    int sortingOrder = 0;
    bool raycastTarget = true;  // catches the pointer, so nothing below it gets a tap
};

struct Text {
    std::string text;
    float size = 48.0f;  // line height in canvas units
    scene::Rgba color{};
    scene::TextAlign alignment = scene::TextAlign::Center;
    int sortingOrder = 0;
};

// A new element under `parent`, laid out against it at once when the parent has been laid out.
scene::ObjectId CreateElement(scene::Scene& scene, std::string name, scene::ObjectId parent,
                              RectTransform rect = {});
// Gives the element its image (a canvas-space Sprite at the element's size).
scene::Sprite* AddImage(scene::Scene& scene, scene::ObjectId id, const Image& look);
scene::Label* AddText(scene::Scene& scene, scene::ObjectId id, const Text& look);

scene::ObjectId CreateImage(scene::Scene& scene, std::string name, scene::ObjectId parent,
                            RectTransform rect, const Image& look);
scene::ObjectId CreateText(scene::Scene& scene, std::string name, scene::ObjectId parent,
                           RectTransform rect, const Text& look);

// Raises every Sprite and Label under `root` (itself included) by `offset`: puts a tree made
// elsewhere on a layer drawn above the rest.
void ShiftSortingOrder(scene::Scene& scene, scene::ObjectId root, int offset);

}  // namespace cf::ui
