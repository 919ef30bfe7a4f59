#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/bot/bot_board.h"
#include "board/level_data.h"

namespace cf::test {

// The bot's view of a board drawn in the board fixture's legend (support/board_fixture.h), as a
// session builds it from a level with these goals.
bot::BotBoard BotBoardOf(const std::vector<std::string>& rows,
                         const std::vector<board::LevelGoalData>& goals = {});

// Cells by (x, y) on a board of `width` columns.
std::vector<int> Cells(int width, const std::vector<std::pair<int, int>>& cells);

}  // namespace cf::test
