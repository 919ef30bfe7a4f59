#pragma once

#include <string_view>

#include "play/game_assembly.h"

namespace cf::cli {

// After the testers' panel changed stored progress, between frames: a full reset starts the
// game over on its first screen as a new player meets it; an outer screen is built again from
// what is stored; in a level, the balances shown are told again (the level itself plays on).
void TakeUpPanelChange(play::GameAssembly& game, std::string_view operation);

}  // namespace cf::cli
