#pragma once

#include <span>
#include <string>
#include <vector>

#include "board/enums.h"
#include "board/level_data.h"

namespace cf::play {

// The start popup's goal icons: the board's piece sprites, each list indexed by the enumeration
// it names.
struct GoalIconSprites {
    std::vector<std::string> colorTileSprites;        // ColorTileType
    std::vector<std::string> slotSprites;             // SlotType
    std::vector<std::string> blockerTileSprites;      // BlockerType
    std::vector<std::string> collectibleTileSprites;  // CollectibleType
    std::string basketTileSprites;
    std::string timeBombTileSprites;
    std::string butterflySprite;

    static GoalIconSprites Default();

    // The icon of `goal`; a random-colour goal shows the colour its entry of `colours` (the
    // play's shuffled order) stands for. Empty for a food goal, and (logged) for an index no
    // list has.
    std::string IconFor(const board::LevelGoalData& goal,
                        std::span<const board::ColorTileType> colours) const;
};

}  // namespace cf::play
