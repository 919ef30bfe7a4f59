#pragma once

#include <memory>
#include <vector>

#include "board/enums.h"
#include "platform/scene/scene.h"
#include "play/powerup_button.h"

namespace cf::play {

// The pre-game powerups the start and lose popups offer, in their order on the popup: the super
// bomb first, where the level-map tutorial points.
inline constexpr board::PowerupType kPreGamePowerups[] = {
    board::PowerupType::SuperBomb, board::PowerupType::FiveMove, board::PowerupType::MagicRainbow};

// The faces in the interface art: the count badge, the plus when none is owned, the tick.
PowerupButton::Looks PreGameLooks();

// A row of the three at `y` under `parent`: each a slot with the powerup's icon and its face;
// a tap chooses or un-chooses it (OnSelectedBooster). The tap target is named after the powerup
// ("SuperBomb").
std::vector<std::unique_ptr<PowerupButton>> CreatePreGameButtons(GameServices& services,
                                                                 scene::Scene& scene,
                                                                 scene::ObjectId parent, float y);

}  // namespace cf::play
