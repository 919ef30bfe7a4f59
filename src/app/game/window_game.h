#pragma once

#include <chrono>

#include "app/game/game_options.h"
#include "platform/render/window.h"

namespace cf::app {

// Runs the whole game in `window` until the player closes it, from the home screen (or straight
// into the level of --level): every screen with its popups and shops, sounds and music, the
// player's database and analytics file, with the optional screenshot and state file of the
// options. Preferences and the random generator must already be set up. Returns the exit code.
int RunWindowGame(const GameOptions& options, render::Window& window,
                  std::chrono::steady_clock::time_point launched);

}  // namespace cf::app
