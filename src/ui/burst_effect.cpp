/*
 * Builds a zero-sized element with transparent sparkle images as children, then replays them on
 * demand. PlayBurst puts each child back at the centre, small and opaque, and gives it move, scale
 * and fade tweens that end transparent, so the same objects serve every play.
 */
#include "ui/burst_effect.h"

#include <cmath>
#include <numbers>

#include "platform/scene/components.h"
#include "platform/tween/tween.h"
#include "ui/elements.h"

namespace cf::ui {

scene::ObjectId CreateBurst(scene::Scene& scene, std::string name, scene::ObjectId parent,
                            Vec2 position, std::string sprite, int count, float sparkleSize) {
    const scene::ObjectId burst =
        CreateElement(scene, std::move(name), parent, RectTransform::Fixed({0, 0}, position));
    scene.AddComponent(burst, BurstEffect{});
    for (int i = 0; i < count; ++i) {
        CreateImage(scene, "Sparkle", burst, RectTransform::Fixed({sparkleSize, sparkleSize}),
                    Image{.sprite = sprite, .alpha = 0.0f, .raycastTarget = false});
    }
    return burst;
}

void PlayBurst(UiContext& ui, scene::ObjectId burst, float radius, float seconds) {
    scene::Scene& scene = ui.scene;
    auto* effect = scene.GetComponent<BurstEffect>(burst);
    if (!effect || !scene.ActiveInHierarchy(burst)) {
        return;
    }
    ++effect->plays;
    const auto children = scene.Children(burst);
    const std::vector<scene::ObjectId> sparkles(children.begin(), children.end());
    // Sparkles share the full circle evenly: 8 of them stand 45 degrees apart. With radius 170,
    // number 2 flies 170 units at 90 degrees and number 3 flies 119 at 135.
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(sparkles.size());
    for (std::size_t i = 0; i < sparkles.size(); ++i) {
        const scene::ObjectId sparkle = sparkles[i];
        // A replay may come before the last one ended; old tweens would fight the reset values
        // below.
        ui.tweens.KillTarget(sparkle);
        // Every other sparkle goes a little less far, so the burst does not look like a wheel.
        const float reach = radius * (i % 2 == 0 ? 1.0f : 0.7f);
        const float angle = step * static_cast<float>(i);
        scene.SetLocalPosition(sparkle, {0, 0, 0});
        scene.SetLocalScale(sparkle, {0.4f, 0.4f, 1.0f});
        if (auto* sprite = scene.GetComponent<scene::Sprite>(sparkle)) {
            sprite->alpha = 1.0f;
        }
        ui.tweens.Play(tween::LocalMoveTo(
            sparkle, {reach * std::cos(angle), reach * std::sin(angle), 0}, seconds));
        ui.tweens.Play(tween::ScaleTo(sparkle, 1.0f, seconds * 0.5f));
        // At 0.6 seconds, growth ends at 0.3 while the fade runs from 0.24 to 0.6, finishing
        // together with the move.
        ui.tweens.Play(tween::FadeTo(sparkle, 0.0f, seconds * 0.6f)
                           .SetDelay(seconds * 0.4f)
                           .SetEase(tween::Ease::InQuad));
    }
}

}  // namespace cf::ui
