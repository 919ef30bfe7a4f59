/*
 * Works out which booster a chain length earns and which cells a booster's blast covers. An area
 * is put together from lines and single cells that pass through one filter, which drops places off
 * the board, holes and cells already listed, so overlapping shapes can be added freely.
 */
#include "app/bot/bot_board.h"

#include <algorithm>

namespace cf::bot {
namespace {

using board::BoosterType;

void AddCell(const BotBoard& board, int x, int y, std::vector<int>& out) {
    if (!board.Contains(x, y)) {
        return;
    }
    const int index = board.Index(x, y);
    if (board.At(index).kind != PieceKind::Hole &&
        std::find(out.begin(), out.end(), index) == out.end()) {
        out.push_back(index);
    }
}

// Steps both ways by the longer side, which reaches the edges from any cell. On a 9 x 9 board k
// runs from -9 to 9; along a row from x = 2 only -2 to 6 stay on it.
void AddLine(const BotBoard& board, int x, int y, int dx, int dy, std::vector<int>& out) {
    for (int k = -std::max(board.width, board.height); k <= std::max(board.width, board.height);
         ++k) {
        AddCell(board, x + k * dx, y + k * dy, out);
    }
}

}  // namespace

// Tests the longest length first, so lengths have to rise from diagonal to star. With 5, 6, 7, 8
// and 10, a chain of 9 earns an X; a chain of 4 returns false and leaves the type untouched.
bool MakesBooster(const BoosterLengths& lengths, int length, BoosterType& type) {
    if (length >= lengths.star) {
        type = BoosterType::Star;
    } else if (length >= lengths.x) {
        type = BoosterType::X;
    } else if (length >= lengths.cross) {
        type = BoosterType::Cross;
    } else if (length >= lengths.regular) {
        type = BoosterType::Horizontal;
    } else if (length >= lengths.diagonal) {
        type = BoosterType::DiagonalLeft;
    } else {
        return false;
    }
    return true;
}

void AppendBoosterArea(const BotBoard& board, BoosterType type, int x, int y,
                       std::vector<int>& out) {
    // The booster's own cell first: it is blasted whatever else the area holds.
    AddCell(board, x, y, out);
    const bool horizontal =
        type == BoosterType::Horizontal || type == BoosterType::Cross || type == BoosterType::Star;
    const bool vertical =
        type == BoosterType::Vertical || type == BoosterType::Cross || type == BoosterType::Star;
    const bool diagonalLeft =
        type == BoosterType::DiagonalLeft || type == BoosterType::X || type == BoosterType::Star;
    const bool diagonalRight =
        type == BoosterType::DiagonalRight || type == BoosterType::X || type == BoosterType::Star;
    if (horizontal) {
        AddLine(board, x, y, 1, 0, out);
    }
    if (vertical) {
        AddLine(board, x, y, 0, 1, out);
    }
    if (diagonalLeft) {
        AddLine(board, x, y, 1, 1, out);
    }
    if (diagonalRight) {
        AddLine(board, x, y, 1, -1, out);
    }
    // The centre is already listed, so this adds up to eight neighbours, or three in a corner.
    if (type == BoosterType::Bomb) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                AddCell(board, x + dx, y + dy, out);
            }
        }
    }
}

}  // namespace cf::bot
