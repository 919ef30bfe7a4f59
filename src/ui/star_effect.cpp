/*
 * Shows a row of stars up to an index by activating and deactivating their objects.
 */
#include "ui/star_effect.h"

namespace cf::ui {

void StarEffect::SetYellowStar(scene::Scene& scene, int index) const {
    for (int i = 0; i < static_cast<int>(starList.size()); ++i) {
        const scene::ObjectId star = starList[static_cast<std::size_t>(i)];
        // With five stars and index 2, stars 3 and 4 are hidden.
        if (i > index) {
            scene.SetActive(star, false);
        } else if (!scene.ActiveSelf(star)) {
            scene.SetActive(star, true);
        }
    }
}

}  // namespace cf::ui
