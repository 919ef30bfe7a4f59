#pragma once

#include <cstdint>
#include <vector>

#include "board/board_arrays.h"
#include "board/enums.h"
#include "platform/ecs/world.h"

// The cells a booster blasts. Cells are appended in blast order and may repeat (a Cross lists its
// own cell twice); holes are left out, except that DiagonalLeft always starts with its own cell.
namespace cf::systems {

void AppendHorizontalArea(const board::BoardArrays& board, const ecs::World& world, int x, int y,
                          std::vector<int>& out);
void AppendVerticalArea(const board::BoardArrays& board, const ecs::World& world, int x, int y,
                        std::vector<int>& out);
// The diagonal on which x - y is constant.
void AppendDiagonalLeftArea(const board::BoardArrays& board, const ecs::World& world, int x, int y,
                            std::vector<int>& out);
// The diagonal on which x + y is constant.
void AppendDiagonalRightArea(const board::BoardArrays& board, const ecs::World& world, int x, int y,
                             std::vector<int>& out);
// The 3 x 3 block around (x, y), clipped to the board.
void AppendBombArea(const board::BoardArrays& board, const ecs::World& world, int x, int y,
                    std::vector<int>& out);
void AppendBoosterArea(board::BoosterType type, const board::BoardArrays& board,
                       const ecs::World& world, int x, int y, std::vector<int>& out);

// Keeps the first occurrence of each cell, in order. `seen` is scratch space the caller reuses.
void RemoveRepeatedCells(std::vector<int>& cells, int cellCount, std::vector<std::uint8_t>& seen);

}  // namespace cf::systems
