#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "board/game_configuration.h"
#include "board/level_difficulty.h"
#include "economy/clock.h"
#include "economy/coins_system.h"
#include "economy/lives_system.h"
#include "platform/input/pointer.h"

namespace cf::village {

// The long-lived objects the level map takes references to; all must outlive the screen.
struct LevelScreenServices {
    std::shared_ptr<const board::GameConfiguration> gameConfig;
    economy::CoinsSystem& coins;
    economy::LivesSystem& lives;
    const economy::Clock& clock;
    // The frame's pointer as the shell routes it: a drag that starts on a level button still
    // scrolls the map.
    const input::PointerState& pointer;
    // Buttons on the map: levels 1 to this.
    int levelCount = 200;
    // The measured difficulty behind the "Hard" marks; none: no marks.
    std::shared_ptr<const board::LevelDifficulty> difficulty{};
    // Whether a level definition exists under a resource name ("Levels/12"); empty: the assets'
    // level files.
    std::function<bool(std::string_view)> levelExists{};
    // The player's Facebook picture (a sprite name) when the back end reports the player signed in
    // and the picture has loaded; empty or unset: the default avatar.
    std::function<std::string()> facebookAvatar{};
    // Raises GameProgressionSystem.IsPlayerComingFromLevelScreen for the next game screen.
    std::function<void()> comingFromLevelScreen{};
};

}  // namespace cf::village
