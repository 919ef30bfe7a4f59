#pragma once

#include "board/enums.h"

// Component records of piece entities. Plain values; markers are empty structs.
namespace cf::board {

struct TileData {
    ColorTileType Type = ColorTileType::Color1;
};

struct TilePosition {
    int X = 0;
    int Y = 0;
};

// Counter of baskets, time bombs and waffles.
struct TileLevel {
    int level = 0;
};

struct BlockerData {
    BlockerType Type = BlockerType::None;
};

struct CollectibleData {
    CollectibleType Type = CollectibleType::None;
};

struct BoosterData {
    BoosterType Type = BoosterType::Horizontal;
};

// Triggered booster waiting for its turn to explode.
struct PendingBoosterData {};
struct TimeBombData {};
struct ButterflyData {};
struct HoneyVaseData {};
struct SpawnerData {};
struct UnmovableData {};
struct HoleSlotData {};

// The fall animation's destination: the world position of the piece's cell.
struct Translation {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Carried with Translation so that pieces look like ordinary transformed entities; no rule reads
// its contents.
struct LocalToWorld {};

inline constexpr int kNoPreviousCell = -1;

struct GravityTag {
    int prevIdx = kNoPreviousCell;
};

struct AddBoosterData {
    int MatchSize = 0;
    MoveDirection MatchDirection = MoveDirection::Horizontal;
};

}  // namespace cf::board
