#pragma once

#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "ui/rect_transform.h"
#include "ui/ui_context.h"

namespace cf::ui {

// A shower of confetti over an area: cards that fall from above its top edge to below its middle,
// turning and fading as they go. Invisible between plays; `plays` counts them, so headless runs
// can tell it went off. The scatter is fixed, not drawn from the game's random generator, so a
// seeded run plays out the same with or without it.
struct ConfettiEffect {
    int plays = 0;
    Vec2 area;
};

scene::ObjectId CreateConfetti(scene::Scene& scene, std::string name, scene::ObjectId parent,
                               Vec2 area, const std::vector<std::string>& sprites, int count = 36);
// Plays it from the start; nothing for a hidden or missing effect.
void PlayConfetti(UiContext& ui, scene::ObjectId confetti, float seconds = 2.2f);

}  // namespace cf::ui
