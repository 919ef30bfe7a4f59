#include "ui/pressed_look.h"

#include "platform/scene/components.h"
#include "ui/animated_button.h"

namespace cf::ui {

void PressedLook::Update(scene::Scene& scene, scene::ObjectId self, float dt) {
    auto* animator = scene.GetComponent<scene::Animator>(self);
    if (animator && animator->HasTrigger(AnimatedButton::PressedTrigger)) {
        animator->TakeTriggers();
        // A second press during the first restores the normal look before saving it again.
        // Otherwise the suffix would be added twice, or the scale would drop to 0.92 * 0.92, about
        // 0.85, and that shrunken look would be kept as normal.
        if (pressed) {
            End(scene, Shown(self));
        }
        Begin(scene, Shown(self));
        return;
    }
    if (!pressed) {
        return;
    }
    left -= dt;
    if (left <= 0.0f) {
        End(scene, Shown(self));
    }
}

std::optional<double> PressedLook::FrameDue(const scene::Scene& scene, scene::ObjectId self) const {
    const auto* animator = scene.GetComponent<scene::Animator>(self);
    if (animator && animator->HasTrigger(AnimatedButton::PressedTrigger)) {
        return 0.0;
    }
    return pressed ? std::optional<double>(left) : std::nullopt;
}

// Ends the press early, so the button does not come back still looking pressed.
void PressedLook::OnDisable(scene::Scene& scene, scene::ObjectId self) {
    if (pressed) {
        End(scene, Shown(self));
    }
}

void PressedLook::Begin(scene::Scene& scene, scene::ObjectId shown) {
    pressed = true;
    left = Seconds;
    if (swapSprite) {
        if (auto* image = scene.GetComponent<scene::Sprite>(shown)) {
            normalSprite = image->sprite;
            image->sprite = normalSprite + std::string(Suffix);
        }
        return;
    }
    normalScale = scene.LocalScale(shown);
    scene.SetLocalScale(shown, {normalScale.x * Scale, normalScale.y * Scale, normalScale.z});
}

void PressedLook::End(scene::Scene& scene, scene::ObjectId shown) {
    pressed = false;
    // Whoever changed the look meanwhile (a switch showing its new state) keeps the change.
    if (swapSprite) {
        auto* image = scene.GetComponent<scene::Sprite>(shown);
        if (image && image->sprite == normalSprite + std::string(Suffix)) {
            image->sprite = normalSprite;
        }
        return;
    }
    // Computed exactly as in Begin, so the float comparison below matches when nobody else has set
    // the scale.
    const scene::Vec3 shrunk{normalScale.x * Scale, normalScale.y * Scale, normalScale.z};
    const scene::Vec3 now = scene.LocalScale(shown);
    if (now.x == shrunk.x && now.y == shrunk.y) {
        scene.SetLocalScale(shown, normalScale);
    }
}

void AddPressedLook(scene::Scene& scene, scene::ObjectId button, bool swapSprite,
                    scene::ObjectId target) {
    // An Animator already on the button is kept, with whatever it holds.
    if (!scene.HasComponent<scene::Animator>(button)) {
        scene.AddComponent(button, scene::Animator{});
    }
    PressedLook look;
    look.swapSprite = swapSprite;
    look.target = target;
    scene.AddComponent(button, std::move(look));
}

}  // namespace cf::ui
