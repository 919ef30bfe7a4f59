/*
 * Sizes the four per-cell arrays together and builds the message for a cell that fails the bounds
 * check.
 */
#include "board/board_arrays.h"

#include <stdexcept>
#include <string>

namespace cf::board {

void BoardArrays::Reset(int width, int height) {
    Width = width;
    Height = height;
    // With -2 and -3, CellCount() is 6 but the arrays stay empty, and Contains(index) still
    // refuses through their sizes.
    const auto cells = static_cast<std::size_t>(width > 0 && height > 0 ? width * height : 0);
    TileEntities.assign(cells, ecs::Entity{});
    TileGos.assign(cells, scene::kNullObject);
    Slots.assign(cells, scene::kNullObject);
    TilePositions.assign(cells, scene::Vec3{});
}

void BoardArrays::ThrowOffBoard(int index, std::string_view caller) const {
    throw std::out_of_range(std::string(caller) + ": cell " + std::to_string(index) +
                            " is off the " + std::to_string(Width) + " x " +
                            std::to_string(Height) + " board");
}

}  // namespace cf::board
