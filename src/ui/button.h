#pragma once

#include <functional>

#include "platform/scene/scene.h"
#include "ui/event.h"
#include "ui/pointer_router.h"

namespace cf::ui {

// The plain button: a click raises onClick at once.
struct Button {
    bool interactable = true;
    Event onClick;

    void OnPointerClick(scene::Scene& scene, scene::ObjectId self, const PointerEventData& event);
};

// Adds a Button and the pointer target that feeds it.
Button* AddButton(scene::Scene& scene, scene::ObjectId id, std::function<void()> onClick = {});

}  // namespace cf::ui
