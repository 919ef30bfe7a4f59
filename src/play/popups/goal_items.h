#pragma once

#include <string>
#include <vector>

#include "board/level_data.h"
#include "platform/scene/scene.h"
#include "play/popups/level_popup_host.h"

// The goal entries of the level popups. Each is a small tree under its popup's goal group; the
// group lines its entries up in a centred row.
namespace cf::systems {
class GoalsWidget;
}

namespace cf::play {

// The shown slots of the game screen's goals panel, in order: each with its icon (the slot's
// image) and its goal's counts.
GoalSlots ShownGoalSlots(const scene::Scene& scene, const systems::GoalsWidget& goalsWidget);

// The start popup's entry: icon and the count to collect.
struct GoalItem {
    scene::ObjectId root;
    scene::ObjectId tileImage;
    scene::ObjectId amountText;

    static GoalItem Create(scene::Scene& scene, scene::ObjectId goalGroup);
    // An empty sprite (a food goal) shows no icon.
    void Initialize(scene::Scene& scene, const std::string& sprite, int amount) const;
};

// The end-of-level entry: icon with a tick when the goal was met, a cross when it was missed.
struct EndGameGoalItem {
    scene::ObjectId root;
    scene::ObjectId tileImage;
    scene::ObjectId tickImage;
    scene::ObjectId crossImage;

    static EndGameGoalItem Create(scene::Scene& scene, scene::ObjectId goalGroup);
    void Initialize(scene::Scene& scene, const std::string& sprite, bool completed) const;
};

// The out-of-moves entry: icon, what was done so far and "/" with the goal's amount.
struct OutofMoveGoalItem {
    scene::ObjectId root;
    scene::ObjectId tileImage;
    scene::ObjectId currentText;
    scene::ObjectId totalText;

    static OutofMoveGoalItem Create(scene::Scene& scene, scene::ObjectId goalGroup);
    void Initialize(scene::Scene& scene, const std::string& sprite, const ShownGoal& goal) const;
};

// A goal group: an element the entries are created under.
scene::ObjectId CreateGoalGroup(scene::Scene& scene, scene::ObjectId parent, float y);
// Spreads the group's active entries evenly about its centre.
void ArrangeGoalGroup(scene::Scene& scene, scene::ObjectId goalGroup);

}  // namespace cf::play
