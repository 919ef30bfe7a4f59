#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/level_data.h"

namespace cf::board {

// The kinds of board content the levels bring in one at a time, each on its own introduction
// level. Those with an in-level tutorial must arrive exactly where the tutorial runs.
enum class Mechanic {
    Collectible,
    Hole,
    Basket,
    Waffle,
    Grass,
    Jelly,
    Spawner,
    Ice,
    Stone,
    Plot,
    Root,
    ChocolateCube,
    Butterfly,
    HoneyVase,
    TimeBomb,
};

struct MechanicIntroduction {
    Mechanic mechanic;
    std::string_view name;
    int level;
    // The level's tutorial shows this mechanic, so its board must hold it and a goal ask for it.
    bool tutorial;
};

// In the order the player meets them; one entry per Mechanic.
inline constexpr MechanicIntroduction kMechanicIntroductions[] = {
    {Mechanic::Collectible, "Collectible", 1, true},
    {Mechanic::Hole, "Hole", 4, false},
    {Mechanic::Basket, "Basket", 6, true},
    {Mechanic::Waffle, "Waffle", 9, true},
    {Mechanic::Grass, "Grass", 12, false},
    {Mechanic::Jelly, "Jelly", 16, true},
    {Mechanic::Spawner, "Spawner", 27, true},
    {Mechanic::Ice, "Ice", 32, true},
    {Mechanic::Stone, "Stone", 40, false},
    {Mechanic::Plot, "Plot", 52, false},
    {Mechanic::Root, "Root", 68, false},
    {Mechanic::ChocolateCube, "ChocolateCube", 84, true},
    {Mechanic::Butterfly, "Butterfly", 118, true},
    {Mechanic::HoneyVase, "HoneyVase", 130, true},
    {Mechanic::TimeBomb, "TimeBomb", 155, true},
};

inline constexpr std::size_t kMechanicCount = std::size(kMechanicIntroductions);

const MechanicIntroduction& IntroductionOf(Mechanic mechanic);
inline int IntroductionLevel(Mechanic mechanic) {
    return IntroductionOf(mechanic).level;
}
inline std::string_view MechanicName(Mechanic mechanic) {
    return IntroductionOf(mechanic).name;
}

// The mechanic a cell's piece or cover stands for, if any.
std::optional<Mechanic> PieceMechanic(const LevelTileData& tile);
std::optional<Mechanic> CoverMechanic(const LevelTileData& tile);
// The mechanic a goal needs on the board (a butterfly or ingredient goal also makes the refill
// create its pieces); CollectTiles and CollectRandomTiles need none.
std::optional<Mechanic> GoalMechanic(const LevelGoalData& goal);

// The first cell or goal of a level that uses a mechanic, as the field that names it.
struct MechanicUse {
    Mechanic mechanic;
    std::string field;
};

// One entry per mechanic the level uses, in Mechanic order; cells are looked at before goals.
std::vector<MechanicUse> MechanicsUsed(const LevelData& level);

}  // namespace cf::board
