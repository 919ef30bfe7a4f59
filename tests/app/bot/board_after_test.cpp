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

// Everything the bot reads of a cell.
std::string Describe(const BotCell& cell) {
    std::string text = std::to_string(static_cast<int>(cell.kind)) + " colour " +
                       std::to_string(static_cast<int>(cell.color)) + " level " +
                       std::to_string(cell.level) + " boosters";
    for (const board::BoosterType booster : cell.boosters) {
        text += " " + std::to_string(static_cast<int>(booster));
    }
    return text + " cover " + std::to_string(static_cast<int>(cell.cover)) + " ice " +
           std::to_string(cell.iceLevel) + (cell.unknown ? " unknown" : "") +
           (cell.unmovable ? " unmovable" : "") + (cell.chainable ? " chainable" : "") +
           (cell.pressable ? "" : " unpressable");
}

// A falling piece takes all that is its own (colour, counter, boosters) and leaves the cell's
// cover and press test behind; a board worked out into one left from another board is the
// board worked out afresh.
TEST(BoardAfter, APieceFallsWithWhatIsItsOwnAndAReusedBoardKeepsNothingOfTheOld) {
    // The chain's last tile holds a booster of its own, which goes with it.
    BotBoard board = BotBoardOf({"bR3   O",  //
                                 "i2R*v O",  //
                                 "R     O",  //
                                 "R*h   B"});
    board.cells[static_cast<std::size_t>(board.Index(0, 2))].pressable = false;
    const BotCell basket = board.At(board.Index(0, 0));
    const BotCell tile = board.At(board.Index(0, 1));
    const BotBoard next = After(board, Cells(2, {{0, 2}, {0, 3}}));
    BotCell landed = tile;
    landed.cover = board::SlotType::Normal;
    landed.iceLevel = 0;
    EXPECT_EQ(Describe(next.At(next.Index(0, 3))), Describe(landed));
    landed = basket;
    landed.pressable = false;
    EXPECT_EQ(Describe(next.At(next.Index(0, 2))), Describe(landed));
    // The ice stays where it was, under a refill tile with no booster.
    const BotCell& left = next.At(next.Index(0, 1));
    EXPECT_EQ(left.cover, board::SlotType::Ice);
    EXPECT_EQ(left.iceLevel, 2);
    EXPECT_TRUE(left.unknown);
    EXPECT_TRUE(left.boosters.empty());

    const BotBoard other = BotBoardOf({"G*v R",  //
                                       "Y   R",  //
                                       "Y   R",  //
                                       "Y   R"});
    const std::vector<int> chain = Cells(2, {{0, 1}, {0, 2}, {0, 3}});
    MoveEvaluator evaluator(other);
    evaluator.Chain(chain);
    BotBoard reused = next;
    BoardAfter(other, evaluator.LastEffects(), chain, reused);
    const BotBoard fresh = BoardAfter(other, evaluator.LastEffects(), chain);
    ASSERT_EQ(reused.cells.size(), fresh.cells.size());
    for (std::size_t i = 0; i < fresh.cells.size(); ++i) {
        EXPECT_EQ(Describe(reused.cells[i]), Describe(fresh.cells[i])) << "cell " << i;
    }
}

}  // namespace
}  // namespace cf::bot
