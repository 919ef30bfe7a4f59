#pragma once

#include <vector>

#include "draft.h"

namespace cf::levelgen {

// A draft board being filled in by the generator: every cell starts as a picked plain tile.
// Placement keeps boards mirror-symmetric about the middle column, which reads as designed.
class Canvas {
public:
    Canvas(LevelDraft& draft, int width, int height);

    int Width() const { return draft_.width; }
    int Height() const { return draft_.height; }
    int Mirror(int x) const { return draft_.width - 1 - x; }
    bool Inside(int x, int y) const {
        return x >= 0 && y >= 0 && x < draft_.width && y < draft_.height;
    }
    const board::LevelTileData& Tile(int x, int y) const { return draft_.At(x, y).tile; }
    bool IsHole(int x, int y) const { return Tile(x, y).TileType == board::TileType::Hole; }
    // A picked plain tile with no cover: free for a piece or a cover.
    bool IsFree(int x, int y) const;
    // Free, and not in a lane kept open for falling ingredients.
    bool IsFreeForBlocker(int x, int y) const { return IsFree(x, y) && !lanes_[x]; }
    int Playable() const;
    int PlayableInColumn(int x) const;
    int PlayableInRow(int y) const;
    // Cells of the row a chain can use: not holes, not blockers.
    int OpenInRow(int y) const;
    // The lowest cell of the column that is not a hole, or -1.
    int LowestPlayable(int x) const;

    void SetHole(int x, int y);
    void SetPiece(int x, int y, const board::LevelTileData& tile);
    void SetCover(int x, int y, board::SlotType slot, int level = 0);
    void MarkLane(int x) { lanes_[x] = true; }
    bool IsLane(int x) const { return lanes_[x]; }

    // Each applies to (x, y) and its mirror; the mirror must pass the same test.
    bool FreePair(int x, int y, bool blocker) const;
    void SetPiecePair(int x, int y, const board::LevelTileData& tile);
    void SetCoverPair(int x, int y, board::SlotType slot, int level = 0);
    void SetHolePair(int x, int y);

    LevelDraft& Draft() { return draft_; }

private:
    LevelDraft& draft_;
    std::vector<bool> lanes_;
};

}  // namespace cf::levelgen
