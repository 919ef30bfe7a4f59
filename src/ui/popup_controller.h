#pragma once

#include "platform/scene/component_box.h"
#include "platform/scene/scene.h"
#include "ui/event.h"

namespace cf::ui {

// A drop-down panel that shows and hides itself without the screen's popup stack (the settings
// menu of the other screens). `closeBtn` carries a Button.
struct PopupController {
    scene::ObjectId popup;
    scene::ObjectId closeBtn;
    Event OnClosed;
    bool started = false;

    // The first activation wires the close button.
    void OnEnable(scene::Scene& scene, scene::ObjectId self);
    // Shows the panel, or asks its animation to close it when it is showing.
    void DropDownSetting(scene::Scene& scene) const;
    void Close(scene::Scene& scene) const;

    void RemapObjects(const scene::ObjectRemap& remap) {
        popup = remap(popup);
        closeBtn = remap(closeBtn);
    }
};

}  // namespace cf::ui
