#pragma once

#include <span>

#include "app/bot/bot_board.h"
#include "app/bot/chain_value.h"

namespace cf::bot {

// The board after a move, as far as it can be foreseen: what the move emptied is gone, covers and
// blockers show their hits, pieces above fall straight down (past holes, stopped by unmovable
// pieces), ingredients that reach the bottom are collected, the refill's tiles are unknown, a
// chain's booster sits on the piece that lands in its last cell, and the goals count down by what
// the move brings. `chain` is the move's chain (empty for a powerup).
BotBoard BoardAfter(const BotBoard& board, const CellEffects& effects, std::span<const int> chain);
// The same into `next`, reusing what it holds.
void BoardAfter(const BotBoard& board, const CellEffects& effects, std::span<const int> chain,
                BotBoard& next);

}  // namespace cf::bot
