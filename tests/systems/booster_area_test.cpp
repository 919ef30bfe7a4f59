/*
 * Checks which cells a booster covers, and in what order, on boards of plain red tiles with
 * optional holes. Grid writes the board as text, Area builds a fixture from it, collects the
 * cells, drops repeats and turns the indexes into (x, y) pairs. The expected lists are compared
 * element by element, so a change in the order of the cells fails a test just as a missing cell
 * does.
 */
#include "systems/booster_area.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/board_fixture.h"

namespace cf::test {
namespace {

using board::BoosterType;
using Cells = std::vector<std::pair<int, int>>;

// A width x height board of red tiles with holes where asked.
std::vector<std::string> Grid(int width, int height, const Cells& holes = {}) {
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            bool hole = false;
            for (const auto& [hx, hy] : holes) {
                // A hole outside the grid matches no cell and has no effect.
                hole = hole || (hx == x && hy == y);
            }
            // The std::string around the second part is needed: without it both operands would be
            // character pointers, which cannot be added.
            row += (x > 0 ? " " : "") + std::string(hole ? "h" : "R");
        }
        rows.push_back(row);
    }
    return rows;
}

// The area is appended first and repeats are removed afterwards, so shapes made of several lines
// may name their shared cells more than once before that step. The fixture lives only for this
// call, which is why coordinates are returned and not indexes that need its board.
Cells Area(BoosterType type, int width, int height, int x, int y, const Cells& holes = {}) {
    BoardFixture f(Grid(width, height, holes));
    std::vector<int> cells;
    systems::AppendBoosterArea(type, f.board, f.world, x, y, cells);
    std::vector<std::uint8_t> seen;
    systems::RemoveRepeatedCells(cells, f.board.CellCount(), seen);
    Cells out;
    for (const int cell : cells) {
        out.emplace_back(f.board.X(cell), f.board.Y(cell));
    }
    return out;
}

TEST(BoosterArea, LinesAndBlocksAtCornersEdgesAndHoles) {
    struct Case {
        const char* what;
        BoosterType type;
        int x, y;
        Cells holes;
        Cells expected;
    };
    // A hole is left out but does not stop a line: from (6, 3) the left diagonal gives (5, 2), (4,
    // 1), (3, 0), then passes the hole at (7, 4) and still reaches (8, 5). Rows and columns run
    // from their low end, while diagonals start at the booster's own cell.
    const Case cases[] = {
        {"horizontal with a hole in its row",
         BoosterType::Horizontal,
         4,
         2,
         {{6, 2}},
         {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {7, 2}, {8, 2}}},
        {"vertical skips holes, keeps the rest of the column",
         BoosterType::Vertical,
         3,
         8,
         {{3, 0}, {3, 4}},
         {{3, 1}, {3, 2}, {3, 3}, {3, 5}, {3, 6}, {3, 7}, {3, 8}}},
        {"diagonal left from the top-left corner runs the main diagonal",
         BoosterType::DiagonalLeft,
         0,
         0,
         {},
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}}},
        {"diagonal left from the bottom-left corner is its own cell",
         BoosterType::DiagonalLeft,
         0,
         8,
         {},
         {{0, 8}}},
        {"diagonal left goes up-left first, then down-right",
         BoosterType::DiagonalLeft,
         6,
         3,
         {{7, 4}},
         {{6, 3}, {5, 2}, {4, 1}, {3, 0}, {8, 5}}},
        {"diagonal right from the top-left corner is its own cell",
         BoosterType::DiagonalRight,
         0,
         0,
         {},
         {{0, 0}}},
        {"diagonal right from the top-right corner runs the anti-diagonal",
         BoosterType::DiagonalRight,
         8,
         0,
         {},
         {{8, 0}, {7, 1}, {6, 2}, {5, 3}, {4, 4}, {3, 5}, {2, 6}, {1, 7}, {0, 8}}},
        {"bomb on an edge is a 2 x 3 block, column by column",
         BoosterType::Bomb,
         0,
         4,
         {},
         {{0, 3}, {0, 4}, {0, 5}, {1, 3}, {1, 4}, {1, 5}}},
        {"bomb in a corner is a 2 x 2 block, holes left out",
         BoosterType::Bomb,
         8,
         8,
         {{7, 7}},
         {{7, 8}, {8, 7}, {8, 8}}},
        {"cross lists its own cell once",
         BoosterType::Cross,
         1,
         0,
         {},
         {{0, 0},
          {1, 0},
          {2, 0},
          {3, 0},
          {4, 0},
          {5, 0},
          {6, 0},
          {7, 0},
          {8, 0},
          {1, 1},
          {1, 2},
          {1, 3},
          {1, 4},
          {1, 5},
          {1, 6},
          {1, 7},
          {1, 8}}},
        {"x near a corner: the left diagonal, then what is new of the right one",
         BoosterType::X,
         1,
         1,
         {},
         {{1, 1}, {0, 0}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {0, 2}, {2, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Area(c.type, 9, 9, c.x, c.y, c.holes), c.expected) << c.what;
    }
}

TEST(BoosterArea, StarCoversRowColumnAndBothDiagonalsOnce) {
    const Cells star = Area(BoosterType::Star, 9, 9, 4, 4);
    // 9 + 8 + 8 + 8 distinct cells: the centre is shared by all four lines.
    EXPECT_EQ(star.size(), 33u);
    // The row comes first and starts at its left end, not at the booster.
    EXPECT_EQ(star.front(), (std::pair{0, 4}));
    // The right diagonal comes last, down-left to (0, 8) and then up-right, so its final cell is
    // the top-right corner.
    EXPECT_EQ(star.back(), (std::pair{8, 0}));
}

}  // namespace
}  // namespace cf::test
