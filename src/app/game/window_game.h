#pragma once

#include <chrono>
#include <functional>

#include "app/game/game_options.h"
#include "platform/render/window.h"

namespace cf::play {
class GameAssembly;
}

namespace cf::app {

// Sees the running game after each frame's screen step: how tests drive and read a window game.
using WindowGameObserver = std::function<void(play::GameAssembly&)>;

// Plays levels in `window` until the player closes it: the game screen with its popups and shops,
// sounds and music, the player's database and analytics file, with the optional screenshot and
// state file of the options. Leaving a level goes on with the stored next one. Preferences and the
// random generator must already be set up. Returns the exit code.
int RunWindowGame(const GameOptions& options, render::Window& window,
                  std::chrono::steady_clock::time_point launched,
                  const WindowGameObserver& observer = {});

}  // namespace cf::app
