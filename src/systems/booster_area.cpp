/*
 * Works out which cells a blast covers and appends them as board indexes to the caller's vector.
 * Each shape walks its line or block and passes the cells through the hole test, and
 * AppendBoosterArea builds the compound types out of the single lines. The Append functions
 * neither clear `out` nor drop repeats, so a caller clears it first and runs RemoveRepeatedCells
 * once at the end.
 */
#include "systems/booster_area.h"

#include "board/components.h"

namespace cf::systems {
namespace {

using board::BoardArrays;

// The cell must lie on the board, because its index is used at once to look up the tile entity.
// Callers clip before calling.
void AppendUnlessHole(const BoardArrays& board, const ecs::World& world, int x, int y,
                      std::vector<int>& out) {
    const int index = board.Index(x, y);
    if (!world.Has<board::HoleSlotData>(board.TileEntities[static_cast<std::size_t>(index)])) {
        out.push_back(index);
    }
}

}  // namespace

void AppendHorizontalArea(const BoardArrays& board, const ecs::World& world, int /*x*/, int y,
                          std::vector<int>& out) {
    for (int i = 0; i < board.Width; ++i) {
        AppendUnlessHole(board, world, i, y, out);
    }
}

void AppendVerticalArea(const BoardArrays& board, const ecs::World& world, int x, int /*y*/,
                        std::vector<int>& out) {
    for (int i = 0; i < board.Height; ++i) {
        AppendUnlessHole(board, world, x, i, out);
    }
}

void AppendDiagonalLeftArea(const BoardArrays& board, const ecs::World& world, int x, int y,
                            std::vector<int>& out) {
    // The two loops below both start at k = 0 as well, so a centre that is not a hole is listed
    // three times. On a 5 x 5 board, (1, 2) gives (1, 2), then (1, 2), (0, 1), then (1, 2), (2,
    // 3), (3, 4).
    out.push_back(board.Index(x, y));
    for (int k = 0; x - k >= 0 && y - k >= 0; ++k) {
        AppendUnlessHole(board, world, x - k, y - k, out);
    }
    for (int k = 0; x + k <= board.Width - 1 && y + k <= board.Height - 1; ++k) {
        AppendUnlessHole(board, world, x + k, y + k, out);
    }
}

void AppendDiagonalRightArea(const BoardArrays& board, const ecs::World& world, int x, int y,
                             std::vector<int>& out) {
    for (int k = 0; x - k >= 0 && y + k <= board.Height - 1; ++k) {
        AppendUnlessHole(board, world, x - k, y + k, out);
    }
    for (int k = 0; x + k <= board.Width - 1 && y - k >= 0; ++k) {
        AppendUnlessHole(board, world, x + k, y - k, out);
    }
}

void AppendBombArea(const BoardArrays& board, const ecs::World& world, int x, int y,
                    std::vector<int>& out) {
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            // Has to come before the hole test, which needs a valid cell. Around (0, 0) four cells
            // pass: (0, 0), (0, 1), (1, 0) and (1, 1).
            if (board.Contains(x + dx, y + dy)) {
                AppendUnlessHole(board, world, x + dx, y + dy, out);
            }
        }
    }
}

void AppendBoosterArea(board::BoosterType type, const BoardArrays& board, const ecs::World& world,
                       int x, int y, std::vector<int>& out) {
    using board::BoosterType;
    // The order of the calls in a compound case sets the order of the blast, since removing
    // repeats keeps the first occurrence.
    switch (type) {
        case BoosterType::Horizontal:
            AppendHorizontalArea(board, world, x, y, out);
            break;
        case BoosterType::Vertical:
            AppendVerticalArea(board, world, x, y, out);
            break;
        case BoosterType::DiagonalLeft:
            AppendDiagonalLeftArea(board, world, x, y, out);
            break;
        case BoosterType::DiagonalRight:
            AppendDiagonalRightArea(board, world, x, y, out);
            break;
        case BoosterType::Cross:
            AppendHorizontalArea(board, world, x, y, out);
            AppendVerticalArea(board, world, x, y, out);
            break;
        case BoosterType::X:
            AppendDiagonalLeftArea(board, world, x, y, out);
            AppendDiagonalRightArea(board, world, x, y, out);
            break;
        case BoosterType::Star:
            AppendHorizontalArea(board, world, x, y, out);
            AppendVerticalArea(board, world, x, y, out);
            AppendDiagonalLeftArea(board, world, x, y, out);
            AppendDiagonalRightArea(board, world, x, y, out);
            break;
        case BoosterType::Bomb:
            AppendBombArea(board, world, x, y, out);
            break;
    }
}

// Compacts in place: `kept` never runs ahead of the cell being read, so no unread entry is
// overwritten. {7, 3, 7, 5} becomes {7, 3, 5}. Every cell must be in 0 .. cellCount - 1, as it
// indexes `seen`.
void RemoveRepeatedCells(std::vector<int>& cells, int cellCount, std::vector<std::uint8_t>& seen) {
    seen.assign(static_cast<std::size_t>(cellCount), 0);
    std::size_t kept = 0;
    for (const int cell : cells) {
        auto& mark = seen[static_cast<std::size_t>(cell)];
        if (mark == 0) {
            mark = 1;
            cells[kept++] = cell;
        }
    }
    cells.resize(kept);
}

}  // namespace cf::systems
