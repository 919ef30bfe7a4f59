#pragma once

#include <string>
#include <string_view>

#include "board/enums.h"

// The looks of the board's pieces in one place: sprite names of the board atlas, sizes and
// sorting orders. Changing the art's naming means changing this file only.
namespace cf::board::looks {

// One cell, in world units: a tile sprite is 128 px at 100 px a unit.
inline constexpr float kCellSize = 1.28f;

// Sorting orders. Ice and roots lie over the piece they cover; jelly and plots under it.
inline constexpr int kBoardSquareOrder = 0;
inline constexpr int kUnderCoverOrder = 1;
inline constexpr int kPieceOrder = 2;
inline constexpr int kOverCoverOrder = 3;
inline constexpr int kPieceDecorationOrder = 4;  // booster indicator, hint arrows, counters
inline constexpr int kFlyingCopyOrder = 5;
inline constexpr int kEffectOrder = 6;

// Highest counters the art has a sprite for.
inline constexpr int kMaxIceLevel = 2;
inline constexpr int kMaxWaffleLevel = 5;

std::string ColorTileSprite(ColorTileType color);  // tile_color1 ..
std::string BasketSprite(ColorTileType color);
std::string TimeBombSprite(ColorTileType color);
std::string ButterflySprite(ColorTileType color,
                            std::string_view pose);   // resting, climbing, flying
std::string CollectibleSprite(CollectibleType type);  // collectible_cupcake
std::string BlockerSprite(BlockerType type);          // waffle: its full stack
std::string WaffleSprite(int layers);                 // 1 .. kMaxWaffleLevel
std::string SlotSprite(SlotType type);                // ice: its thickest
std::string IceSprite(int level);                     // 1 .. kMaxIceLevel
std::string ColorTileParticleSprite(ColorTileType color);

inline constexpr std::string_view kBoardLight = "board_light";
inline constexpr std::string_view kBoardDark = "board_dark";
inline constexpr std::string_view kBoosterIndicator = "booster_glow";
inline constexpr std::string_view kBoosterSparkle = "booster_sparkle";
inline constexpr std::string_view kChainSegment = "chain_segment";

// "horizontal", "vertical", "diagonal_left", "diagonal_right" for the four arrow directions.
std::string BoosterArrowsSprite(std::string_view direction);
std::string HintArrowsSprite(std::string_view direction);

}  // namespace cf::board::looks
