/*
 * Checks FindChains against short hand-written lists and against AllChains, an exhaustive search
 * kept simple enough to serve as the reference. Sorted removes the order in which chains were
 * found but keeps the order of cells inside each, so direction still matters. The last tests cover
 * the path budget, both when it is ample and when it is tight.
 */
#include "app/bot/chain_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <utility>

#include "app/bot/bot_board_rows.h"

namespace cf::bot {
namespace {

using test::BotBoardOf;
using test::Cells;
using Chains = std::vector<std::vector<int>>;

Chains Sorted(Chains chains) {
    std::sort(chains.begin(), chains.end());
    return chains;
}

// Every simple one-colour path of three or more, walked without any budget, one per cell set and
// last cell.
Chains AllChains(const BotBoard& board) {
    std::set<std::pair<std::vector<int>, int>> seen;
    Chains chains;
    std::vector<int> path;
    std::function<void()> walk = [&] {
        if (path.size() >= 3) {
            // Only this copy is sorted for the key; the path keeps its playing order.
            std::vector<int> cells = path;
            std::sort(cells.begin(), cells.end());
            if (seen.insert({cells, path.back()}).second) {
                // Recording a path doesn't end the walk, so longer chains through it are found
                // too.
                chains.push_back(path);
            }
        }
        for (int next = 0; next < static_cast<int>(board.cells.size()); ++next) {
            const int last = path.back();
            // Compares columns and rows, not indices, to find the eight neighbours. At width 3,
            // cells 2 and 3 are consecutive but lie two columns apart, on different rows.
            if (std::abs(board.X(next) - board.X(last)) <= 1 &&
                std::abs(board.Y(next) - board.Y(last)) <= 1 && next != last &&
                board.At(next).chainable && board.At(next).color == board.At(last).color &&
                std::find(path.begin(), path.end(), next) == path.end()) {
                path.push_back(next);
                walk();
                // Restores the path, so the next neighbour is tried from the same last cell.
                path.pop_back();
            }
        }
    };
    for (int start = 0; start < static_cast<int>(board.cells.size()); ++start) {
        // Ignores pressable, so the result matches FindChains only where every chainable cell can
        // also be pressed.
        if (board.At(start).chainable) {
            path.assign(1, start);
            walk();
        }
    }
    return chains;
}

TEST(ChainFinder, FindsDiagonalChainsOfOneColourOnly) {
    const BotBoard board = BotBoardOf({"R O O",  //
                                       "O R B",  //
                                       "B B R"});
    // Each colour forms one line whose two ends don't touch, so it gives two chains, one per
    // direction.
    EXPECT_EQ(Sorted(FindChains(board)),
              Sorted({Cells(3, {{0, 0}, {1, 1}, {2, 2}}), Cells(3, {{2, 2}, {1, 1}, {0, 0}}),
                      Cells(3, {{2, 0}, {1, 0}, {0, 1}}), Cells(3, {{0, 1}, {1, 0}, {2, 0}}),
                      Cells(3, {{2, 1}, {1, 2}, {0, 2}}), Cells(3, {{0, 2}, {1, 2}, {2, 1}})}));
}

TEST(ChainFinder, StepsAroundPiecesThatCannotBeChained) {
    // A blocker, a hole and an ingredient between the reds; the chain bends under them.
    const BotBoard board = BotBoardOf({"R #g R h R",  //
                                       "O R  O R O",  //
                                       "O O  $egg O O"});
    for (const std::vector<int>& chain : FindChains(board)) {
        for (const int cell : chain) {
            EXPECT_TRUE(board.At(cell).chainable) << cell;
        }
    }
    // The loop above shows that no chain crosses an obstacle; this shows that none of the possible
    // chains is lost.
    EXPECT_EQ(Sorted(FindChains(board)), Sorted(AllChains(board)));
}

TEST(ChainFinder, StartsOnlyWhereAPressReachesTheBoard) {
    BotBoard board = BotBoardOf({"R R R",  //
                                 "O O O"});
    // An interface element over the first red: chains may end there, not start.
    board.cells[0].pressable = false;
    const Chains chains = FindChains(board);
    EXPECT_EQ(Sorted(chains),
              Sorted({Cells(3, {{2, 0}, {1, 0}, {0, 0}}), Cells(3, {{0, 1}, {1, 1}, {2, 1}}),
                      Cells(3, {{2, 1}, {1, 1}, {0, 1}})}));
}

TEST(ChainFinder, KeepsOneChainPerCellSetAndLastCell) {
    // Three reds all touching: six orders, three last cells.
    const Chains chains = FindChains(BotBoardOf({"R R",  //
                                                 "R O"}));
    ASSERT_EQ(chains.size(), 3u);
    std::set<int> lastCells;
    for (const std::vector<int>& chain : chains) {
        lastCells.insert(chain.back());
    }
    // Three distinct last cells among three chains means each red ends exactly one.
    EXPECT_EQ(lastCells.size(), 3u);
}

TEST(ChainFinder, FindsEveryChainWhenTheBudgetAllows) {
    const BotBoard board = BotBoardOf({"R O R O",  //
                                       "O R R O",  //
                                       "R O O R"});
    // Far more paths than this board holds, so the budget cuts nothing off.
    const Chains found = FindChains(board, {.maxPaths = 1'000'000});
    EXPECT_EQ(Sorted(found), Sorted(AllChains(board)));
    // Simple paths: no cell visited twice.
    for (const std::vector<int>& chain : found) {
        // A set drops repeats, so equal sizes mean no cell occurs twice.
        EXPECT_EQ(std::set<int>(chain.begin(), chain.end()).size(), chain.size());
    }
}

TEST(ChainFinder, ABigPatchSharesTheBudgetAmongItsCells) {
    const BotBoard board = BotBoardOf({"R R R R R",  //
                                       "R R R R R",  //
                                       "R R R R R",  //
                                       "R R R R R",  //
                                       "R R R R R"});
    const Chains chains = FindChains(board, {.maxPaths = 150});
    EXPECT_LE(chains.size(), 150u);
    std::set<int> firstCells;
    for (const std::vector<int>& chain : chains) {
        firstCells.insert(chain.front());
    }
    // 150 paths over 25 starting cells is 6 each. A search that spent the budget in order of
    // discovery could use it all on the first few cells and leave the others without a chain.
    EXPECT_EQ(firstCells.size(), 25u);
}

}  // namespace
}  // namespace cf::bot
