#include "village/screen_layout.h"

#include "ui/rect_transform.h"

namespace cf::village {

bool IsTallScreen(render::DeviceRatio ratio) {
    return ratio == render::DeviceRatio::Ratio_189 || ratio == render::DeviceRatio::Ratio_198;
}

void ShiftElement(scene::Scene& scene, scene::ObjectId element, float dy) {
    if (element.IsNull() || !scene.IsAlive(element)) {
        return;
    }
    auto* rect = scene.GetComponent<ui::RectTransform>(element);
    if (rect == nullptr) {
        return;
    }
    rect->anchoredPosition.y += dy;
    ui::Layout(scene, element, rect->size);
}

void ApplyLayoutCorrection(scene::Scene& scene, render::DeviceRatio ratio,
                           const LayoutCorrection& correction, scene::ObjectId topBar,
                           const std::vector<scene::ObjectId>& bottomBar) {
    if (!IsTallScreen(ratio)) {
        return;
    }
    ShiftElement(scene, topBar, correction.topBar);
    for (const scene::ObjectId element : bottomBar) {
        ShiftElement(scene, element, correction.bottomBar);
    }
}

void ApplySettingsPopupCorrection(scene::Scene& scene, render::DeviceRatio ratio,
                                  const LayoutCorrection& correction, scene::ObjectId popupRoot) {
    if (IsTallScreen(ratio)) {
        ShiftElement(scene, popupRoot, correction.settingsPopup);
    }
}

}  // namespace cf::village
