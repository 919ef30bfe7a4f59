#include "systems/hud/score_widget.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "systems/hud/hud_looks.h"

namespace cf::systems {

namespace {

StarWidget MakeStar(scene::Scene& scene, audio::SoundPlayer& sound,
                    const StarWidgetObjects& objects) {
    return StarWidget(scene, sound, objects, std::string(hud_looks::kStarLit),
                      std::string(hud_looks::kStarUnlit));
}

}  // namespace

ScoreWidget::ScoreWidget(scene::Scene& scene, audio::SoundPlayer& sound, ScoreWidgetObjects objects)
    : scene_(&scene),
      objects_(objects),
      stars_{MakeStar(scene, sound, objects.stars[0]), MakeStar(scene, sound, objects.stars[1]),
             MakeStar(scene, sound, objects.stars[2])} {}

void ScoreWidget::Initialize(const board::LevelData& levelData) {
    level_ = levelData.Number;
    thresholds_ = {levelData.Star1Score, levelData.Star2Score, levelData.Star3Score};
    if (levelData.Star3Score <= 0) {
        log::Error("level " + std::to_string(level_) + ": Star3Score is " +
                   std::to_string(levelData.Star3Score) +
                   ", it must be positive; the score bar stays empty");
    }
    UpdateScore(0);
}

// Widens to long long because score × 100 overflows a 32-bit int above 21,474,836. The division
// drops the fraction, so 999 of 1000 gives 99. The result goes past 100 when the score passes the
// three-star score; the fill relies on ImageFill being drawn clamped.
int ScoreWidget::GetProgressValue(int score) const {
    const int star3 = thresholds_[2];
    return star3 > 0 ? static_cast<int>(static_cast<long long>(score) * 100 / star3) : 0;
}

void ScoreWidget::UpdateScore(int score) {
    if (auto* text = scene_->GetComponent<scene::Label>(objects_.scoreText)) {
        text->text = std::to_string(score);
    }
    const float amount = static_cast<float>(GetProgressValue(score)) / 100.0f;
    if (auto* fill = scene_->GetComponent<ImageFill>(objects_.fill)) {
        fill->fillAmount = amount;
    }
    ShowFill(std::clamp(amount, 0.0f, 1.0f));
    for (int k = 0; k < 3; ++k) {
        if (score >= thresholds_[k] && !achieved_[k]) {
            achieved_[k] = true;
            stars_[k].SetAsCompleted(true, k + 1);
        }
    }
    PlaceMarkers();
}

void ScoreWidget::ShowFill(float amount) {
    // The renderer draws whole sprites: the fill is a sprite as wide as the part filled, its left
    // end held at the bar's.
    auto* sprite = scene_->GetComponent<scene::Sprite>(objects_.fill);
    if (sprite == nullptr) {
        return;
    }
    const float width = objects_.barWidth * amount;
    sprite->width = width;
    sprite->visible = width > 0.0f;
    const scene::Vec3 at = scene_->LocalPosition(objects_.fill);
    scene_->SetLocalPosition(objects_.fill, {width * 0.5f, at.y, at.z});
}

std::array<float, 3> MarkerPositions(const std::array<int, 3>& thresholds, float barWidth,
                                     float gap) {
    std::array<float, 3> at{};
    const int star3 = thresholds[2];
    for (std::size_t k = 0; k < 2; ++k) {
        const float share =
            star3 > 0 ? static_cast<float>(thresholds[k]) / static_cast<float>(star3) : 0.0f;
        at[k] = barWidth * std::clamp(share, 0.0f, 1.0f);
    }
    at[2] = barWidth;
    // Close thresholds would stack the markers: each keeps a marker's width from the next,
    // moving left, and from the bar's start, moving right, as long as the bar has room.
    gap = std::min(gap, barWidth / 2.0f);
    for (std::size_t k = 2; k-- > 0;) {
        at[k] = std::min(at[k], at[k + 1] - gap);
    }
    at[0] = std::max(at[0], 0.0f);
    for (std::size_t k = 1; k < 3; ++k) {
        at[k] = std::max(at[k], at[k - 1] + gap);
    }
    return at;
}

void ScoreWidget::PlaceMarkers() {
    const scene::Vec3 bar = scene_->LocalPosition(objects_.progressBar);
    const std::array<float, 3> at =
        MarkerPositions(thresholds_, objects_.barWidth, hud_looks::kStarMarkerGap);
    for (std::size_t k = 0; k < 3; ++k) {
        const scene::Vec3 place = scene_->LocalPosition(objects_.stars[k].root);
        scene_->SetLocalPosition(objects_.stars[k].root, {bar.x + at[k], place.y, place.z});
    }
}

void ScoreWidget::OnGameRestarted() {
    achieved_ = {};
    for (StarWidget& star : stars_) {
        star.SetAsCompleted(false, 0);
    }
    UpdateScore(0);
}

}  // namespace cf::systems
