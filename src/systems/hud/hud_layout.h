#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/object_id.h"
#include "platform/scene/scene.h"
#include "systems/hud/goal_widget.h"
#include "systems/hud/score_widget.h"

// The in-level interface's objects, authored in code: the goals panel with three goal slots, the
// score bar with its markers and the moves counter, in interface (canvas) units. They draw in
// canvas space; the widgets hold their ids.
namespace cf::systems {

inline constexpr std::string_view kGoalsCanvasName = "GoalsCanvas";
// Under the canvas object.
inline constexpr std::string_view kScoreWidgetPath = "GoalBackground/ScoreWidget";
inline constexpr std::string_view kMovesLabelPath = "GoalBackground/MovesLeftBanner/AmountLabel";

struct HudObjects {
    scene::ObjectId canvas;
    std::vector<GoalWidgetObjects> goalSlots;
    ScoreWidgetObjects score;
    scene::ObjectId movesLabel;  // Label and Animator ("lowMove")
};

HudObjects BuildHud(scene::Scene& scene, scene::ObjectId parent = scene::kNullObject);

// The moves label under a canvas built by BuildHud; null when there is none.
scene::ObjectId FindMovesLabel(const scene::Scene& scene);

}  // namespace cf::systems
