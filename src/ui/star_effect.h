#pragma once

#include <vector>

#include "platform/scene/component_box.h"
#include "platform/scene/scene.h"

namespace cf::ui {

// A row of stars lit up to a count.
struct StarEffect {
    std::vector<scene::ObjectId> starList;

    // Shows stars 0..index and hides the rest; -1 hides all.
    void SetYellowStar(scene::Scene& scene, int index) const;

    void RemapObjects(const scene::ObjectRemap& remap) {
        for (scene::ObjectId& star : starList) {
            star = remap(star);
        }
    }
};

}  // namespace cf::ui
