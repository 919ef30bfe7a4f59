#pragma once

#include <optional>
#include <vector>

#include "platform/ecs/entity.h"
#include "platform/ecs/system.h"

namespace cf::systems {

class ButterflyResolutionSystem;
class GameScreenLink;
class GoalsWidget;
class PlayerInputSystem;
class PlotResolutionSystem;
class SpawnerResolutionSystem;
class UpdateRemainingMovesUiSystem;

// Decides, each time the board has settled after a move, between the next step of the end-game
// award, a win (goals before moves, so a last move that completes the goals wins), running out of
// moves, and letting the special pieces act before the stuck-board check. Runs in frames where a
// GravityFinishedEvent exists, after the moves counter; the special-piece systems and the
// reshuffle run after it and handle its requests in the same frame.
class CheckWinConditionSystem final : public ecs::System {
public:
    struct Links {
        GameScreenLink& screen;
        GoalsWidget& goals;
        PlayerInputSystem& input;
        UpdateRemainingMovesUiSystem& moves;
        SpawnerResolutionSystem& spawners;
        PlotResolutionSystem& plots;
        ButterflyResolutionSystem& butterflies;
    };

    CheckWinConditionSystem() : System(ecs::UpdateMode::WhenQueryMatches) {}

    void Initialize(const Links& links);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void OnSettledBoard();

    std::optional<Links> links_;
    std::vector<ecs::Entity> events_;
};

}  // namespace cf::systems
