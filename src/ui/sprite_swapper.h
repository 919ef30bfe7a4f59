#pragma once

#include <string>

#include "platform/scene/scene.h"

namespace cf::ui {

// Shows one of two sprites on the element's image: a switch's on and off looks.
struct SpriteSwapper {
    std::string enabledSprite;
    std::string disabledSprite;

    void SwapSprite(scene::Scene& scene, scene::ObjectId self) const;
    void SetEnabled(scene::Scene& scene, scene::ObjectId self, bool enabled) const;
};

}  // namespace cf::ui
