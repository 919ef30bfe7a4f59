#pragma once

#include <vector>

#include "board/board_arrays.h"
#include "platform/ecs/world.h"
#include "platform/scene/scene.h"

// The longest chain a player could draw now, for the idle hint.
namespace cf::systems {

// A board reduced to what chains care about: a colour per cell, -1 where no chain may pass.
struct ChainGrid {
    int width = 0;
    int height = 0;
    std::vector<int> colour;  // width x height, row 0 at the top
};

// The cells of a longest path of one colour through neighbouring cells (diagonals count), in
// drawing order; empty when no chain of `minLength` exists. The search walks at most `budget`
// steps, so on a crowded board the longest found within it is returned.
std::vector<int> LongestChain(const ChainGrid& grid, int minLength = 3, int budget = 20000);

// The grid of a built board: tiles (baskets and time bombs too) carry their colour; holes,
// blockers, collectibles and empty cells carry -1.
ChainGrid ReadChainGrid(const board::BoardArrays& board, const ecs::World& world,
                        const scene::Scene& scene);

}  // namespace cf::systems
