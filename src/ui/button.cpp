/*
 * Routes clicks from an object's PointerTarget to its Button, which raises onClick for button 0
 * while interactable.
 */
#include "ui/button.h"

namespace cf::ui {

void Button::OnPointerClick(scene::Scene&, scene::ObjectId, const PointerEventData& event) {
    if (interactable && event.button == 0) {
        onClick.Invoke();
    }
}

Button* AddButton(scene::Scene& scene, scene::ObjectId id, std::function<void()> onClick) {
    // An existing target is copied so its other settings survive; only its click handler is
    // replaced.
    PointerTarget target = scene.GetComponent<PointerTarget>(id)
                               ? *scene.GetComponent<PointerTarget>(id)
                               : PointerTarget{};
    // The Button is looked up at each click, so no component pointer is held.
    target.onClick = [](scene::Scene& s, scene::ObjectId self, const PointerEventData& e) {
        if (auto* button = s.GetComponent<Button>(self)) {
            button->OnPointerClick(s, self, e);
        }
    };
    scene.AddComponent(id, target);
    Button button;
    button.onClick.AddListener(std::move(onClick));
    return scene.AddComponent(id, std::move(button));
}

}  // namespace cf::ui
