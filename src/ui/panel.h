#pragma once

#include "platform/scene/component_box.h"
#include "platform/scene/scene.h"
#include "ui/pointer_router.h"

namespace cf::ui {

// The dimming panel under a popup. It catches every tap; with a popup set, a tap closes it.
struct Panel {
    scene::ObjectId popup;  // the popup's root, or null

    void SetPopup(scene::ObjectId value) { popup = value; }
    void OnPointerClick(scene::Scene& scene, scene::ObjectId self, const PointerEventData& event);
};

// An inactive dimming panel template under `parent`: a black full-canvas image at alpha 0 that
// catches the pointer, with a Panel. Screens use it unless they author their own.
scene::ObjectId CreatePanelTemplate(scene::Scene& scene, scene::ObjectId parent);

}  // namespace cf::ui
