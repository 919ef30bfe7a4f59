/*
 * Checks the board that BoardAfter predicts once a chain is played, by drawing it as text and
 * comparing whole pictures. After values the chain first, because BoardAfter needs the effects
 * that this evaluation leaves in the evaluator. What a picture can't show, such as moves left,
 * goal counts and booster types, is checked on the fields.
 */
#include "app/bot/board_after.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bot/bot_board_rows.h"
#include "app/bot/chain_value.h"

namespace cf::bot {
namespace {

using test::BotBoardOf;
using test::Cells;

// One letter per cell: the colour's initial, '?' for an unknown refill tile, '@' an ingredient,
// '.' empty; a booster adds '*'.
std::vector<std::string> Draw(const BotBoard& board) {
    std::vector<std::string> rows;
    for (int y = 0; y < board.height; ++y) {
        std::string row;
        for (int x = 0; x < board.width; ++x) {
            const BotCell& cell = board.At(board.Index(x, y));
            // Each cell adds at least one character, so the row is empty only at x = 0 and gets no
            // leading space.
            if (!row.empty()) {
                row += ' ';
            }
            if (cell.kind == PieceKind::Collectible) {
                row += '@';
            } else if (cell.kind != PieceKind::Tile) {
                row += '.';
            } else if (cell.unknown) {
                // Tested before the colour, so a refill tile never shows whatever colour value it
                // holds.
                row += '?';
            } else {
                // The colour's numeric value is the index, so the letters must stay in the enum's
                // order.
                row += "ROYGBP"[static_cast<int>(cell.color)];
            }
            if (!cell.boosters.empty()) {
                row += '*';
            }
        }
        rows.push_back(row);
    }
    return rows;
}

BotBoard After(const BotBoard& board, const std::vector<int>& chain) {
    MoveEvaluator evaluator(board);
    evaluator.Chain(chain);
    return BoardAfter(board, evaluator.LastEffects(), chain);
}

TEST(BoardAfter, PiecesFallIntoTheChainAndTheRefillIsUnknown) {
    const BotBoard board = BotBoardOf({"Y O",  //
                                       "R O",  //
                                       "R O",  //
                                       "R B"});
    const BotBoard next = After(board, Cells(2, {{0, 1}, {0, 2}, {0, 3}}));
    // The three reds leave rows 1 to 3 of column 0, so Y drops from row 0 to row 3 and three
    // unknown tiles fill in above it. Column 1 stays as it was.
    EXPECT_EQ(Draw(next), (std::vector<std::string>{"? O", "? O", "? O", "Y B"}));
    EXPECT_EQ(next.movesLeft, board.movesLeft - 1);
}

TEST(BoardAfter, AnIngredientThatReachesTheBottomIsCollected) {
    const BotBoard board = BotBoardOf({"$egg O",  //
                                       "R    O",  //
                                       "R    O",  //
                                       "R    B"},
                                      {{.Type = board::GoalType::CollectCollectibles,
                                        .CollectibleType = board::CollectibleType::Egg,
                                        .Amount = 2}});
    const BotBoard next = After(board, Cells(2, {{0, 1}, {0, 2}, {0, 3}}));
    // The egg lands in row 3 and leaves the board, so column 0 needs four refills, not three, and
    // the goal goes from 2 to 1.
    EXPECT_EQ(Draw(next), (std::vector<std::string>{"? O", "? O", "? O", "? B"}));
    EXPECT_EQ(next.goals[0].remaining, 1);
}

TEST(BoardAfter, TheChainsBoosterSitsOnThePieceThatLandsInItsLastCell) {
    const BotBoard board = BotBoardOf({"O O O O G",  //
                                       "R R R R R"});
    const BotBoard next = After(board, Cells(5, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    EXPECT_EQ(Draw(next), (std::vector<std::string>{"? ? ? ? ?", "O O O O G*"}));
    // Cell 9 is (4, 1), since 4 + 1 * 5 = 9: the chain's last cell, now holding the G that fell
    // from above.
    EXPECT_EQ(next.At(9).boosters,
              std::vector<board::BoosterType>{board::BoosterType::DiagonalLeft});
}

}  // namespace
}  // namespace cf::bot
