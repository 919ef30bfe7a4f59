#pragma once

#include <span>
#include <string>
#include <vector>

#include "board/enums.h"
#include "board/level_data.h"
#include "systems/hud/hud_looks.h"

namespace cf::play {

// The start popup's goal icons: the same as the goals panel's.
struct GoalIconSprites : systems::hud_looks::GoalIcons {
    static GoalIconSprites Default();

    // The icon of `goal`; a random-colour goal shows the colour its entry of `colours` (the
    // play's shuffled order) stands for. Empty for a food goal, and (logged) for an index no
    // list has.
    std::string IconFor(const board::LevelGoalData& goal,
                        std::span<const board::ColorTileType> colours) const;
};

}  // namespace cf::play
