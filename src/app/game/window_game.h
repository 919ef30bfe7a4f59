#pragma once

#include <chrono>

#include "app/game/game_options.h"
#include "platform/render/window.h"

namespace cf::app {

// Plays a level in `window` until the player closes it: the board, its sounds and music, the
// bakery backdrop, with the optional screenshot and state file of the options. Preferences and
// the random generator must already be set up. Returns the process exit code.
int RunWindowGame(const GameOptions& options, render::Window& window,
                  std::chrono::steady_clock::time_point launched);

}  // namespace cf::app
