#include "board/board_arrays.h"

#include <stdexcept>
#include <string>

namespace cf::board {

void BoardArrays::Reset(int width, int height) {
    Width = width;
    Height = height;
    const auto cells = static_cast<std::size_t>(width > 0 && height > 0 ? width * height : 0);
    TileEntities.assign(cells, ecs::Entity{});
    TileGos.assign(cells, scene::kNullObject);
    Slots.assign(cells, scene::kNullObject);
    TilePositions.assign(cells, scene::Vec3{});
}

bool BoardArrays::Contains(int index) const {
    return index >= 0 && index < CellCount() &&
           static_cast<std::size_t>(index) < TileEntities.size() &&
           static_cast<std::size_t>(index) < TileGos.size() &&
           static_cast<std::size_t>(index) < Slots.size() &&
           static_cast<std::size_t>(index) < TilePositions.size();
}

void BoardArrays::RequireCell(int index, std::string_view caller) const {
    if (!Contains(index)) {
        throw std::out_of_range(std::string(caller) + ": cell " + std::to_string(index) +
                                " is off the " + std::to_string(Width) + " x " +
                                std::to_string(Height) + " board");
    }
}

}  // namespace cf::board
