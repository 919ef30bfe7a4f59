#pragma once

#include "board/board_interfaces.h"
#include "board/game_configuration.h"
#include "platform/ecs/system.h"
#include "systems/game_state.h"
#include "systems/hud/score_widget.h"

namespace cf::systems {

// Adds the points of every destroyed colour tile and every awarded end-game booster, shows the
// score and keeps it in the attempt's GameState. Runs in frames where either kind of entity
// exists. Reads tile events without removing them: the tile-goal tracker, which runs after it,
// does.
class UpdateScoreSystem final : public ecs::System, public board::IRestartable {
public:
    UpdateScoreSystem() : System(ecs::UpdateMode::WhenQueryMatches) {}

    // Score back to 0, shown on the bar.
    void Initialize(ScoreWidget& scoreWidget, GameState& gameState,
                    const board::GameConfiguration& gameConfig);
    void OnGameRestarted() override;

    int Score() const { return score; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    ScoreWidget* scoreWidget_ = nullptr;
    GameState* gameState_ = nullptr;
    const board::GameConfiguration* gameConfig_ = nullptr;
    int score = 0;
};

}  // namespace cf::systems
