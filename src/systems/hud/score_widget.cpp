/*
 * Turns a score into the label's text, the bar's fill and the lit stars. Initialize supplies the
 * star thresholds that the percentages and star checks work from, so it comes before any other
 * update. A restart clears the stars and then runs the same update with a score of 0.
 */
#include "systems/hud/score_widget.h"

#include <string>

#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "systems/hud/hud_looks.h"

namespace cf::systems {

namespace {

StarWidget MakeStar(scene::Scene& scene, const StarWidgetObjects& objects) {
    return StarWidget(scene, objects, std::string(hud_looks::kStarLit),
                      std::string(hud_looks::kStarUnlit));
}

}  // namespace

ScoreWidget::ScoreWidget(scene::Scene& scene, ScoreWidgetObjects objects)
    : scene_(&scene),
      objects_(objects),
      stars_{MakeStar(scene, objects.stars[0]), MakeStar(scene, objects.stars[1]),
             MakeStar(scene, objects.stars[2])} {}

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
    if (auto* fill = scene_->GetComponent<ImageFill>(objects_.fill)) {
        fill->fillAmount = static_cast<float>(GetProgressValue(score)) / 100.0f;
    }
    // achieved_ keeps a star from replaying its effects on later updates. One big jump in score
    // can light several stars in a single call.
    for (int k = 0; k < 3; ++k) {
        if (score >= thresholds_[k] && !achieved_[k]) {
            achieved_[k] = true;
            stars_[k].SetAsCompleted(true, k + 1);
        }
    }
    PlaceMarkers();
}

void ScoreWidget::PlaceMarkers() {
    const scene::Vec3 bar = scene_->LocalPosition(objects_.progressBar);
    const float w = objects_.barWidth;
    const float offset = hud_looks::kStarMarkerOffset;
    for (int k = 0; k < 2; ++k) {
        // With a 608-unit bar and thresholds of 300 and 1000, the first marker's point is at 30
        // percent: 182.4 − 150 puts it 32.4 units from the bar's left end.
        const float at = w * static_cast<float>(GetProgressValue(thresholds_[k])) / 100.0f;
        scene_->SetLocalPosition(objects_.stars[k].root, bar + scene::Vec3{at - offset, 0, 0});
    }
    scene_->SetLocalPosition(objects_.stars[2].root, bar + scene::Vec3{w - offset, 0, 0});
}

void ScoreWidget::OnGameRestarted() {
    achieved_ = {};
    for (StarWidget& star : stars_) {
        star.SetAsCompleted(false, 0);
    }
    UpdateScore(0);
}

}  // namespace cf::systems
