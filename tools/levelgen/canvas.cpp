/*
 * Writes the generator's placements straight into the cells of a draft held by reference, so the
 * draft must outlive the canvas. A cell is free while pickColor is set and its slot is Normal; a
 * hole or piece clears the flag and a cover changes the slot, which is how later placements see it
 * as taken. Lanes are kept in the canvas alone and never reach the draft.
 */
#include "canvas.h"

namespace cf::levelgen {

Canvas::Canvas(LevelDraft& draft, int width, int height) : draft_(draft), lanes_(width, false) {
    draft_.width = width;
    draft_.height = height;
    DraftCell plain;
    plain.tile.TileType = board::TileType::RandomColor;
    plain.pickColor = true;
    draft_.cells.assign(static_cast<std::size_t>(width) * height, plain);
}

bool Canvas::IsFree(int x, int y) const {
    const DraftCell& cell = draft_.At(x, y);
    return cell.pickColor && cell.tile.SlotType == board::SlotType::Normal;
}

int Canvas::Playable() const {
    int count = 0;
    for (int x = 0; x < Width(); ++x) {
        count += PlayableInColumn(x);
    }
    return count;
}

int Canvas::PlayableInColumn(int x) const {
    int count = 0;
    for (int y = 0; y < Height(); ++y) {
        count += IsHole(x, y) ? 0 : 1;
    }
    return count;
}

int Canvas::PlayableInRow(int y) const {
    int count = 0;
    for (int x = 0; x < Width(); ++x) {
        count += IsHole(x, y) ? 0 : 1;
    }
    return count;
}

int Canvas::OpenInRow(int y) const {
    int count = 0;
    for (int x = 0; x < Width(); ++x) {
        const board::TileType type = Tile(x, y).TileType;
        count += type != board::TileType::Hole && type != board::TileType::Blocker;
    }
    return count;
}

int Canvas::LowestPlayable(int x) const {
    for (int y = Height() - 1; y >= 0; --y) {
        if (!IsHole(x, y)) {
            return y;
        }
    }
    return -1;
}

void Canvas::SetHole(int x, int y) {
    DraftCell& cell = draft_.At(x, y);
    // Resetting the whole cell also drops its cover and clears pickColor, so a hole gets no colour
    // later.
    cell = DraftCell{};
    cell.tile.TileType = board::TileType::Hole;
}

void Canvas::SetPiece(int x, int y, const board::LevelTileData& tile) {
    DraftCell& cell = draft_.At(x, y);
    cell.tile = tile;
    cell.pickColor = false;
}

// pickColor stays as it was, so a covered plain tile still has its colour picked at the end.
void Canvas::SetCover(int x, int y, board::SlotType slot, int level) {
    board::LevelTileData& tile = draft_.At(x, y).tile;
    tile.SlotType = slot;
    tile.Level = level;
}

bool Canvas::FreePair(int x, int y, bool blocker) const {
    // On the middle column of an odd width both tests hit one cell: with width 9, x = 4 mirrors to
    // 4. Such a pair is a single piece.
    const auto free = [&](int cx) { return blocker ? IsFreeForBlocker(cx, y) : IsFree(cx, y); };
    return Inside(x, y) && free(x) && free(Mirror(x));
}

void Canvas::SetPiecePair(int x, int y, const board::LevelTileData& tile) {
    SetPiece(x, y, tile);
    SetPiece(Mirror(x), y, tile);
}

void Canvas::SetCoverPair(int x, int y, board::SlotType slot, int level) {
    SetCover(x, y, slot, level);
    SetCover(Mirror(x), y, slot, level);
}

void Canvas::SetHolePair(int x, int y) {
    SetHole(x, y);
    SetHole(Mirror(x), y);
}

}  // namespace cf::levelgen
