#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/ecs/entity.h"
#include "platform/scene/object_id.h"
#include "platform/scene/vec.h"

namespace cf::board {

// The board as every board routine sees it, indexed by cell x + y × Width (row 0 at the top).
// LevelCreationSystem owns it and rebuilds it on every build.
struct BoardArrays {
    int Width = 0;
    int Height = 0;
    // The null entity for an empty cell, a HoleSlotData-only entity for a hole.
    std::vector<ecs::Entity> TileEntities;
    // The piece object of each cell, null for none.
    std::vector<scene::ObjectId> TileGos;
    // The cover object (Ice, Jelly, Plot, Root) of each cell, null for none.
    std::vector<scene::ObjectId> Slots;
    // World position of each cell's centre after centring.
    std::vector<scene::Vec3> TilePositions;

    // Width × Height null entities, no objects, zero positions.
    void Reset(int width, int height);

    int CellCount() const { return Width * Height; }
    int Index(int x, int y) const { return x + y * Width; }
    int X(int index) const { return index % Width; }
    int Y(int index) const { return index / Width; }
    // Inline: every move asks this of every cell it touches.
    bool Contains(int index) const {
        return index >= 0 && index < CellCount() &&
               static_cast<std::size_t>(index) < TileEntities.size() &&
               static_cast<std::size_t>(index) < TileGos.size() &&
               static_cast<std::size_t>(index) < Slots.size() &&
               static_cast<std::size_t>(index) < TilePositions.size();
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    // A cell off the board is the caller's fault: throws std::out_of_range naming `caller`, the
    // cell and the board size.
    void RequireCell(int index, std::string_view caller) const {
        if (!Contains(index)) {
            ThrowOffBoard(index, caller);
        }
    }
    [[noreturn]] void ThrowOffBoard(int index, std::string_view caller) const;
};

}  // namespace cf::board
