#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game/game_options.h"
#include "devtools/debugger_tool.h"
#include "devtools/time_scale.h"
#include "platform/prefs/preferences.h"
#include "platform/render/window.h"

namespace cf::play {
class GameAssembly;
}

namespace cf::app {

// Draws the testers' panel over the game; it drives the tool and the time scale it is given.
using DeveloperPanelFactory = std::function<std::unique_ptr<render::DeveloperPanel>(
    devtools::DebuggerTool&, devtools::TimeScale&)>;

// Sees the running game after each frame's screen step: how tests drive and read a window game.
using WindowGameObserver = std::function<void(play::GameAssembly&)>;

// The atlases the first screen of these options draws, to decode while the window opens: the
// home screen's backdrop and its small atlas (a test keeps the screen to those two), or with
// --level the game screen's.
std::vector<std::string> FirstScreenAtlases(const GameOptions& options);

// Runs the whole game in `window` until the player closes it, from the home screen (or straight
// into the level of --level): every screen with its popups and shops, sounds and music, the
// player's database and analytics file, with the optional screenshot and state file of the
// options. `store` is the player's preferences, which the game and its back end read and write;
// the draws start from --seed, or the clock. With `developerPanel` the testers' panel is shown
// over the game. Returns the exit code.
int RunWindowGame(const GameOptions& options, render::Window& window, prefs::Preferences& store,
                  std::chrono::steady_clock::time_point launched,
                  const WindowGameObserver& observer = {},
                  const DeveloperPanelFactory& developerPanel = {});

}  // namespace cf::app
