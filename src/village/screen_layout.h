#pragma once

#include <vector>

#include "platform/render/device_ratio.h"
#include "platform/scene/scene.h"

// The corrections the screens outside a level make for tall phones (height ÷ width of about 2),
// whose notch and rounded corners would cover the bars where the other shapes put them.
namespace cf::village {

// How far each part moves on a tall screen, in canvas units, up positive.
struct LayoutCorrection {
    float topBar = 0.0f;
    float bottomBar = 0.0f;  // each bottom-bar element
    float settingsPopup = 0.0f;
};

inline constexpr LayoutCorrection kHomeCorrection{0.0f, 50.0f, 50.0f};
inline constexpr LayoutCorrection kVillageCorrection{-90.0f, 50.0f, -90.0f};
inline constexpr LayoutCorrection kLevelMapCorrection{-90.0f, 90.0f, -90.0f};

bool IsTallScreen(render::DeviceRatio ratio);

// Moves the element's anchored position up by `dy` and lays it out again; nothing for a null
// element or one without a RectTransform.
void ShiftElement(scene::Scene& scene, scene::ObjectId element, float dy);

// On a tall screen: the top bar and every bottom-bar element by their correction. Elsewhere
// nothing.
void ApplyLayoutCorrection(scene::Scene& scene, render::DeviceRatio ratio,
                           const LayoutCorrection& correction, scene::ObjectId topBar,
                           const std::vector<scene::ObjectId>& bottomBar);

// The correction of a settings popup opened over such a screen: moves the popup (its root) on a
// tall screen.
void ApplySettingsPopupCorrection(scene::Scene& scene, render::DeviceRatio ratio,
                                  const LayoutCorrection& correction, scene::ObjectId popupRoot);

}  // namespace cf::village
