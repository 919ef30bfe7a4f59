#pragma once

#include <string_view>

#include "platform/ecs/system.h"
#include "platform/scene/object_id.h"
#include "platform/scene/scene.h"

namespace cf::systems {

// Owns the moves left: one per frame in which a chain (or an awarded booster) was accepted,
// shown on the HUD's moves label with the low-moves warning. Runs in frames where a
// MatchHappenedEvent exists.
class UpdateRemainingMovesUiSystem final : public ecs::System {
public:
    static constexpr std::string_view LabelPath =
        "GoalsCanvas/GoalBackground/MovesLeftBanner/AmountLabel";

    UpdateRemainingMovesUiSystem() : System(ecs::UpdateMode::WhenQueryMatches) {}

    // Sets the moves left, finds the label and clears the warning. Without the label (no HUD in
    // this scene) the count still works; the missing label is logged.
    void Initialize(scene::Scene& scene, int moves);

    int NumRemainingMoves() const { return numRemainingMoves; }
    // The object whose Animator carries "lowMove"; null without a HUD.
    scene::ObjectId LabelAnim() const { return label; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void ShowMoves() const;

    scene::Scene* scene_ = nullptr;
    scene::ObjectId label;
    int numRemainingMoves = 0;
};

}  // namespace cf::systems
