#pragma once

#include <vector>

#include "board/enums.h"
#include "platform/ecs/world.h"
#include "platform/scene/object_id.h"
#include "platform/scene/scene.h"

// The authored content of the board: one template object per kind of piece, cover, background
// square, chain segment, flying copy and effect. Templates sit inactive under a library object of
// their own; pools copy them.
//
// Markers the blocker templates carry besides BlockerData: Stone and ChocolateCube are
// UnmovableData (they hold their cell; gravity stops at them), Waffle has TileLevel (its layers),
// Spawner has SpawnerData and HoneyVase HoneyVaseData. Grass, Waffle, Spawner and HoneyVase fall
// like tiles.
namespace cf::board {

// Lists are indexed by the enumeration named; entries no level takes (SlotType Normal,
// BlockerType None, CollectibleType None) are null.
struct PieceTemplates {
    scene::ObjectId library;
    std::vector<scene::ObjectId> colorTiles;    // ColorTileType
    std::vector<scene::ObjectId> slots;         // SlotType
    std::vector<scene::ObjectId> blockers;      // BlockerType
    std::vector<scene::ObjectId> collectibles;  // CollectibleType
    std::vector<scene::ObjectId> baskets;       // ColorTileType
    std::vector<scene::ObjectId> timeBombs;     // ColorTileType
    std::vector<scene::ObjectId> butterflies;   // ColorTileType
    // Entity-less copies of a tile or butterfly that fly into a basket.
    std::vector<scene::ObjectId> flyingTiles;        // ColorTileType
    std::vector<scene::ObjectId> flyingButterflies;  // ColorTileType
    scene::ObjectId lightBackground;
    scene::ObjectId darkBackground;
    // Origin at one end, spanning 0.5 along its up axis before scaling.
    scene::ObjectId chainSegment;
};

// Piece objects bind their entities in `world`, which must outlive the scene's objects.
PieceTemplates BuildPieceTemplates(scene::Scene& scene, ecs::World& world);

// Effect templates, indexed as ParticlePools indexes its lists (see particle_pools.h). Every
// effect returns itself to its pool (AutoKillPooled) except the trail, which its user returns.
struct ParticleTemplates {
    scene::ObjectId library;
    std::vector<scene::ObjectId> colorTiles;            // ColorTileType
    std::vector<scene::ObjectId> slots;                 // ParticlePools::SlotParticleIndex
    std::vector<scene::ObjectId> blockers;              // ParticlePools::BlockerParticleIndex
    std::vector<scene::ObjectId> collectibles;          // CollectibleType
    std::vector<scene::ObjectId> baskets;               // ColorTileType
    std::vector<scene::ObjectId> timeBombs;             // ColorTileType
    std::vector<scene::ObjectId> butterflies;           // ColorTileType: the escape effect
    std::vector<scene::ObjectId> powerups;              // PowerupType
    std::vector<scene::ObjectId> boosters;              // BoosterType
    std::vector<scene::ObjectId> rollingPinDirections;  // direction 1 .. 4 (entry 0 unused)
    scene::ObjectId collectible;                        // a collectible reaching the bottom
    scene::ObjectId trails;
};

ParticleTemplates BuildParticleTemplates(scene::Scene& scene);

}  // namespace cf::board
