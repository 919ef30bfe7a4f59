#pragma once

#include "platform/render/geometry.h"
#include "platform/scene/scene.h"

namespace cf::ui {

// Rescales a backdrop for the squarest screens (Ratio_43), where the authored layout would leave
// bare edges. Applied once, the first time the element becomes active.
struct BackgroundScaler {
    scene::Vec3 scale{1.0f, 1.0f, 1.0f};
    // The game's screen (GameServices::screen), which outlives the element; null: never scaled.
    const render::ScreenSize* screen = nullptr;
    bool started = false;

    void OnEnable(scene::Scene& scene, scene::ObjectId self);
};

}  // namespace cf::ui
