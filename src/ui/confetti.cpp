#include "ui/confetti.h"

#include <cstdint>

#include "platform/scene/components.h"
#include "platform/tween/tween.h"
#include "ui/elements.h"

namespace cf::ui {

namespace {

constexpr Vec2 kCard{28.0f, 42.0f};
constexpr int kConfettiOrder = 10;  // over the rest of a popup's art

// A fixed scatter in [0, 1) for piece `index`, channel `salt`.
float Scatter(int index, int salt) {
    std::uint32_t value =
        static_cast<std::uint32_t>(index) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
    value ^= value >> 15;
    value *= 2246822519u;
    value ^= value >> 13;
    return static_cast<float>(value % 10000u) / 10000.0f;
}

}  // namespace

scene::ObjectId CreateConfetti(scene::Scene& scene, std::string name, scene::ObjectId parent,
                               Vec2 area, const std::vector<std::string>& sprites, int count) {
    const scene::ObjectId confetti =
        CreateElement(scene, std::move(name), parent, RectTransform::Fixed({0, 0}));
    scene.AddComponent(confetti, ConfettiEffect{.plays = 0, .area = area});
    for (int i = 0; i < count && !sprites.empty(); ++i) {
        const std::string& sprite = sprites[static_cast<std::size_t>(i) % sprites.size()];
        CreateImage(scene, "Piece", confetti, RectTransform::Fixed(kCard),
                    Image{.sprite = sprite,
                          .alpha = 0.0f,
                          .sortingOrder = kConfettiOrder,
                          .raycastTarget = false});
    }
    return confetti;
}

void PlayConfetti(UiContext& ui, scene::ObjectId confetti, float seconds) {
    scene::Scene& scene = ui.scene;
    auto* effect = scene.GetComponent<ConfettiEffect>(confetti);
    if (!effect || !scene.ActiveInHierarchy(confetti)) {
        return;
    }
    ++effect->plays;
    const Vec2 area = effect->area;
    const auto children = scene.Children(confetti);
    const std::vector<scene::ObjectId> pieces(children.begin(), children.end());
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const scene::ObjectId piece = pieces[k];
        const int i = static_cast<int>(k);
        ui.tweens.KillTarget(piece);
        const float x = (Scatter(i, 1) - 0.5f) * area.x;
        const float drift = (Scatter(i, 2) - 0.5f) * area.x * 0.25f;
        const float startY = area.y * (0.5f + 0.15f * Scatter(i, 3));
        const float endY = -area.y * (0.1f + 0.3f * Scatter(i, 4));
        const float delay = seconds * 0.35f * Scatter(i, 5);
        const float fall = seconds - delay;
        scene.SetLocalPosition(piece, {x, startY, 0});
        scene.SetLocalRotation(piece, 360.0f * Scatter(i, 6));
        if (auto* sprite = scene.GetComponent<scene::Sprite>(piece)) {
            sprite->alpha = 0.0f;
        }
        ui.tweens.Play(tween::FadeTo(piece, 1.0f, 0.1f).SetDelay(delay));
        ui.tweens.Play(tween::LocalMoveTo(piece, {x + drift, endY, 0}, fall)
                           .SetDelay(delay)
                           .SetEase(tween::Ease::InSine));
        const float turn =
            (Scatter(i, 7) < 0.5f ? -1.0f : 1.0f) * (240.0f + 360.0f * Scatter(i, 8));
        ui.tweens.Play(tween::RotateTo(piece, scene.LocalRotation(piece) + turn, fall)
                           .SetDelay(delay)
                           .SetEase(tween::Ease::Linear));
        ui.tweens.Play(tween::FadeTo(piece, 0.0f, fall * 0.35f)
                           .SetDelay(delay + fall * 0.65f)
                           .SetEase(tween::Ease::InQuad));
    }
}

}  // namespace cf::ui
