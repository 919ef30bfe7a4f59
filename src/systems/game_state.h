#pragma once

#include "board/board_interfaces.h"

namespace cf::systems {

// The score of the current attempt at a level; the game screen owns it.
struct GameState final : board::IRestartable {
    int Score = 0;

    void OnGameRestarted() override { Score = 0; }
};

}  // namespace cf::systems
