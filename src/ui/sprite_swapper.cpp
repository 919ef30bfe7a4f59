/*
 * Switches an element's image between two sprite names, by toggling or by a given state. The
 * image's current sprite name is the only state, and an element without an image is logged and
 * left alone.
 */
#include "ui/sprite_swapper.h"

#include "platform/log/log.h"
#include "platform/scene/components.h"

namespace cf::ui {

namespace {

scene::Sprite* ImageOf(scene::Scene& scene, scene::ObjectId self) {
    auto* image = scene.GetComponent<scene::Sprite>(self);
    if (!image) {
        log::Error("SpriteSwapper on \"" + scene.Name(self) + "\" " + scene::ToString(self) +
                   ": the element has no image");
    }
    return image;
}

}  // namespace

void SpriteSwapper::SwapSprite(scene::Scene& scene, scene::ObjectId self) const {
    if (auto* image = ImageOf(scene, self)) {
        // A sprite that is neither of the two also turns into the enabled one.
        image->sprite = image->sprite == enabledSprite ? disabledSprite : enabledSprite;
    }
}

void SpriteSwapper::SetEnabled(scene::Scene& scene, scene::ObjectId self, bool enabled) const {
    if (auto* image = ImageOf(scene, self)) {
        image->sprite = enabled ? enabledSprite : disabledSprite;
    }
}

}  // namespace cf::ui
