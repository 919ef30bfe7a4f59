/*
 * Builds the bot's view of a drawn board by setting up a session board and reading it with
 * ReadBoard, and turns coordinates into cell indices.
 */
#include "app/bot/bot_board_rows.h"

#include "app/bot/session_table.h"
#include "systems/session_board.h"

namespace cf::test {

bot::BotBoard BotBoardOf(const std::vector<std::string>& rows,
                         const std::vector<board::LevelGoalData>& goals) {
    SessionBoardOptions options;
    options.goals = goals;
    SessionBoard board(rows, options);
    return bot::ReadBoard(board.session, *TestConfiguration());
}

std::vector<int> Cells(int width, const std::vector<std::pair<int, int>>& cells) {
    std::vector<int> indices;
    for (const auto& [x, y] : cells) {
        // Row by row: (2, 1) at width 5 is cell 7.
        indices.push_back(x + y * width);
    }
    return indices;
}

}  // namespace cf::test
