/*
 * Opens and closes a drop-down panel. OnEnable wires the close button once, DropDownSetting shows
 * the panel or tells its animator to close it, and Close hides it and then tells the listeners.
 */
#include "ui/popup_controller.h"

#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "ui/button.h"

namespace cf::ui {

void PopupController::OnEnable(scene::Scene& scene, scene::ObjectId self) {
    if (started) {
        return;
    }
    // Set before the button is looked up, so a missing button is logged once and not tried again.
    started = true;
    auto* button = scene.GetComponent<Button>(closeBtn);
    if (!button) {
        log::Error("PopupController on \"" + scene.Name(self) +
                   "\": its close button has no Button; it cannot be closed by tapping");
        return;
    }
    scene::Scene* owner = &scene;
    // Captures the id rather than `this` and looks the controller up at each click, so a removed
    // or moved component leaves no stale pointer. The scene itself must outlive the listener.
    button->onClick.AddListener([owner, self] {
        if (const auto* controller = owner->GetComponent<PopupController>(self)) {
            controller->Close(*owner);
        }
    });
}

void PopupController::DropDownSetting(scene::Scene& scene) const {
    if (scene.ActiveSelf(popup)) {
        if (auto* animator = scene.GetComponent<scene::Animator>(popup)) {
            animator->SetBool("close", true);
        }
        return;
    }
    scene.SetActive(popup, true);
}

void PopupController::Close(scene::Scene& scene) const {
    scene.SetActive(popup, false);
    OnClosed.Invoke();
}

}  // namespace cf::ui
