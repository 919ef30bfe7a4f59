#pragma once

#include <string>

#include "platform/scene/scene.h"
#include "ui/rect_transform.h"
#include "ui/ui_context.h"

namespace cf::ui {

// A little burst of sparkles: pictures that fly out from a point and fade. It stays invisible
// between plays; `plays` counts them, so headless runs can tell an effect went off.
struct BurstEffect {
    int plays = 0;
};

scene::ObjectId CreateBurst(scene::Scene& scene, std::string name, scene::ObjectId parent,
                            Vec2 position, std::string sprite, int count = 8,
                            float sparkleSize = 56.0f);
// Plays it from the start; nothing for a hidden or missing effect.
void PlayBurst(UiContext& ui, scene::ObjectId burst, float radius = 170.0f, float seconds = 0.6f);

}  // namespace cf::ui
