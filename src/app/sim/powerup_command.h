#pragma once

#include <string>
#include <string_view>

#include "play/game_screen.h"

namespace cf::sim {

// `powerup <name>`: arms the powerup as its in-level button would (for the super bomb, as a
// level started with it chosen would: the start popup pays it, the pre-game sequence arms it),
// first giving one when none is owned, so that the next tap aims it. False, with `error` naming
// the problem, for a name that is no PowerupType or a powerup that is not aimed on the board.
bool ArmPowerupByName(play::GameScreen& session, std::string_view name, std::string& error);

}  // namespace cf::sim
