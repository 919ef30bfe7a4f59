/*
 * Animates a popup's content by running a scale tween and an alpha fade side by side. Both fades
 * multiply alphas recorded at their start, so translucent art keeps its proportions.
 */
#include "ui/popup_motion.h"

#include <memory>
#include <vector>

#include "platform/scene/components.h"
#include "platform/tween/tween.h"

namespace cf::ui::motion {

namespace {

struct FadedPart {
    scene::ObjectId id;
    float spriteAlpha = 1.0f;
    float labelAlpha = 1.0f;
};

// Walks the subtree with an explicit stack. A missing component is recorded as 1, and visiting
// order does not matter because each part is scaled on its own.
std::vector<FadedPart> CollectParts(scene::Scene& scene, scene::ObjectId id) {
    std::vector<FadedPart> parts;
    std::vector<scene::ObjectId> stack{id};
    while (!stack.empty()) {
        const scene::ObjectId current = stack.back();
        stack.pop_back();
        const auto* sprite = scene.GetComponent<scene::Sprite>(current);
        const auto* label = scene.GetComponent<scene::Label>(current);
        if (sprite || label) {
            parts.push_back({current, sprite ? sprite->alpha : 1.0f, label ? label->alpha : 1.0f});
        }
        for (scene::ObjectId child : scene.Children(current)) {
            stack.push_back(child);
        }
    }
    return parts;
}

}  // namespace

void FadeTree(UiContext& ui, scene::ObjectId root, float from, float to, float seconds) {
    scene::Scene* scene = &ui.scene;
    auto parts = std::make_shared<std::vector<FadedPart>>(CollectParts(*scene, root));
    auto apply = [scene, parts](float factor) {
        for (const FadedPart& part : *parts) {
            if (auto* sprite = scene->GetComponent<scene::Sprite>(part.id)) {
                // Scaled from the recorded alpha, not the current one, or the steps would
                // compound: 0.5 at factor 0.4 gives 0.2.
                sprite->alpha = part.spriteAlpha * factor;
            }
            if (auto* label = scene->GetComponent<scene::Label>(part.id)) {
                label->alpha = part.labelAlpha * factor;
            }
        }
    };
    // Applied at once, so an opening popup is not left at full alpha until the tween's first step.
    apply(from);
    ui.tweens.Play(tween::FloatTo(from, to, seconds, apply, root).SetEase(tween::Ease::OutQuad));
}

void PlayOpen(UiContext& ui, scene::ObjectId content) {
    ui.scene.SetLocalScale(content, {kSmallScale, kSmallScale, 1.0f});
    ui.tweens.Play(tween::ScaleTo(content, 1.0f, kOpenSeconds).SetEase(tween::Ease::OutBack));
    // 0.21 s against 0.3 s for the growth, so the content is opaque before the scale settles.
    FadeTree(ui, content, 0.0f, 1.0f, kOpenSeconds * 0.7f);
}

void PlayClose(UiContext& ui, scene::ObjectId content) {
    // Must come before the new tweens start, as it would stop those too.
    ui.tweens.KillTarget(content);
    ui.tweens.Play(
        tween::ScaleTo(content, kSmallScale, kCloseSeconds).SetEase(tween::Ease::InBack));
    FadeTree(ui, content, 1.0f, 0.0f, kCloseSeconds);
}

}  // namespace cf::ui::motion
