/*
 * Builds the dimming panel and closes its popup on a tap: the click goes from the pointer target
 * to the Panel on the same element, then through FindPopup to the popup, and does nothing if none
 * is found.
 */
#include "ui/panel.h"

#include "ui/elements.h"
#include "ui/popup.h"

namespace cf::ui {

void Panel::OnPointerClick(scene::Scene& scene, scene::ObjectId, const PointerEventData&) {
    if (Popup* target = FindPopup(scene, popup)) {
        target->Close();
    }
}

scene::ObjectId CreatePanelTemplate(scene::Scene& scene, scene::ObjectId parent) {
    const scene::ObjectId panel = scene.Create("Panel", parent);
    scene.SetActive(panel, false);
    scene.AddComponent(panel, RectTransform::Stretch());
    // Alpha 0 does not stop it catching taps, as the router looks at the sprite's visible flag and
    // not at alpha.
    AddImage(scene, panel,
             Image{.sprite = "white", .color = {0.0f, 0.0f, 0.0f, 1.0f}, .alpha = 0.0f});
    scene.AddComponent(panel, Panel{});
    PointerTarget target;
    target.onClick = [](scene::Scene& s, scene::ObjectId self, const PointerEventData& e) {
        if (auto* dimming = s.GetComponent<Panel>(self)) {
            dimming->OnPointerClick(s, self, e);
        }
    };
    scene.AddComponent(panel, target);
    return panel;
}

}  // namespace cf::ui
