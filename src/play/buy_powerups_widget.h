#pragma once

#include <array>
#include <string>

#include "board/level_data.h"
#include "play/powerup_button.h"

namespace cf::play {

class GameScreen;

// The in-level powerup bar: hammer, rolling pin and magic wand, each offered as the level allows.
// There is no in-level button for the swap.
class BuyPowerupsWidget {
public:
    BuyPowerupsWidget(GameScreen& gameScreen, std::array<std::string, 3> boosterSprites,
                      std::array<PowerupButton*, 3> buttons);

    void Initialize(const board::LevelData& levelData);

    const std::array<PowerupButton*, 3>& Buttons() const { return buttons; }

private:
    GameScreen& gameScreen;
    std::array<std::string, 3> boosterSprites;
    std::array<PowerupButton*, 3> buttons;
};

}  // namespace cf::play
