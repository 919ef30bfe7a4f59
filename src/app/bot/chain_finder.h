#pragma once

#include <vector>

#include "app/bot/bot_board.h"

namespace cf::bot {

struct ChainSearchLimits {
    // Paths walked per search, over all starting cells: a big patch of one colour has more paths
    // than a move can afford, so each start gets its share of what is left.
    int maxPaths = 4000;
    int minLength = 3;
};

// The chains a player could swipe: paths through chainable cells of one colour, each step to one
// of the eight surrounding cells, no cell twice, at least minLength long, starting where a press
// reaches the board. Cells in swipe order. No
// two chains share both their cells and their last cell (where a booster would land).
std::vector<std::vector<int>> FindChains(const BotBoard& board,
                                         const ChainSearchLimits& limits = {});

}  // namespace cf::bot
