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

// Effects.
inline constexpr std::string_view kIceBreakParticle = "particle_ice_shard";
inline constexpr std::string_view kIceCrackParticle = "particle_ice_chip";
inline constexpr std::string_view kJellyParticle = "particle_jelly_splash";
inline constexpr std::string_view kPlotParticle = "particle_plot_clod";
inline constexpr std::string_view kRootParticle = "particle_root_chip";
inline constexpr std::string_view kGrassParticle = "particle_grass";
inline constexpr std::string_view kStoneParticle = "particle_stone";
inline constexpr std::string_view kChocolateParticle = "particle_chocolate";
inline constexpr std::string_view kWaffleParticle = "particle_waffle";
inline constexpr std::string_view kSpawnerParticle = "particle_honey";
inline constexpr std::string_view kHoneyVaseParticle = "particle_honey_vase";
inline constexpr std::string_view kCollectibleParticle = "particle_sparkle";
inline constexpr std::string_view kCollectedParticle = "particle_glow";
inline constexpr std::string_view kBasketParticle = "particle_basket";
inline constexpr std::string_view kTimeBombParticle = "particle_blast_ring";
inline constexpr std::string_view kBlastRayParticle = "particle_blast_ray";
inline constexpr std::string_view kBlastRingParticle = "particle_blast_ring";
inline constexpr std::string_view kTrailParticle = "particle_trail";
inline constexpr std::string_view kRollingPinDirectionParticle = "particle_rolling_pin_direction";
std::string PowerupParticleSprite(PowerupType type);  // empty for None

}  // namespace cf::board::looks
