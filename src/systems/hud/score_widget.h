#pragma once

#include <array>

#include "board/board_interfaces.h"
#include "board/level_data.h"
#include "platform/scene/object_id.h"
#include "platform/scene/scene.h"
#include "systems/hud/star_widget.h"

namespace cf::systems {

// An image drawn filled to a fraction of its width; values outside 0 … 1 are drawn clamped.
struct ImageFill {
    float fillAmount = 1.0f;
};

struct ScoreWidgetObjects {
    scene::ObjectId root;
    scene::ObjectId progressBar;  // the bar's left end: markers are placed from here
    scene::ObjectId fill;         // Sprite and ImageFill
    scene::ObjectId scoreText;    // Label
    std::array<StarWidgetObjects, 3> stars;
    float barWidth = 0.0f;  // interface units; the markers are placed along it
};

// Where the three star markers sit along a bar `barWidth` long, from its left end: on their
// thresholds (the third at the end), kept `gap` apart when thresholds are close.
std::array<float, 3> MarkerPositions(const std::array<int, 3>& thresholds, float barWidth,
                                     float gap);

// The score bar: the score, the bar filling towards the three-star score, and three markers lit
// once each per attempt.
class ScoreWidget final : public board::IRestartable {
public:
    ScoreWidget(scene::Scene& scene, audio::SoundPlayer& sound, ScoreWidgetObjects objects);

    void Initialize(const board::LevelData& levelData);
    void UpdateScore(int score);
    void OnGameRestarted() override;

    // score × 100 ÷ the three-star score, in whole percent.
    int GetProgressValue(int score) const;
    bool StarAchieved(int star) const { return achieved_.at(static_cast<std::size_t>(star - 1)); }
    StarWidget& Star(int star) { return stars_.at(static_cast<std::size_t>(star - 1)); }
    int Level() const { return level_; }

private:
    void PlaceMarkers();
    void ShowFill(float amount);

    scene::Scene* scene_;
    ScoreWidgetObjects objects_;
    std::array<StarWidget, 3> stars_;
    std::array<bool, 3> achieved_{};
    std::array<int, 3> thresholds_{};
    int level_ = 0;
};

}  // namespace cf::systems
