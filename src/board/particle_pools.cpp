#include "board/particle_pools.h"

#include <string>

namespace cf::board {
namespace {

constexpr int kEffectWarmUp = 2;

std::string IndexEntry(std::size_t index) {
    return std::to_string(index);
}

std::string Describe(std::string_view type, int level) {
    return std::string(type) + " level " + std::to_string(level);
}

}  // namespace

ParticlePools::ParticlePools(scene::Scene& scene, const ParticleTemplates& templates,
                             scene::ObjectId parent) {
    root_ = scene.Create("ParticlePools", parent);
    colorTilePools.Fill(scene, templates.colorTiles, kEffectWarmUp, root_, IndexEntry);
    slotPools.Fill(scene, templates.slots, kEffectWarmUp, root_, IndexEntry);
    blockerPools.Fill(scene, templates.blockers, kEffectWarmUp, root_, IndexEntry);
    collectiblePools.Fill(scene, templates.collectibles, kEffectWarmUp, root_, IndexEntry);
    basketPools.Fill(scene, templates.baskets, kEffectWarmUp, root_, IndexEntry);
    timeBombPools.Fill(scene, templates.timeBombs, kEffectWarmUp, root_, IndexEntry);
    butterflyPools.Fill(scene, templates.butterflies, kEffectWarmUp, root_, IndexEntry);
    powerupPools.Fill(scene, templates.powerups, kEffectWarmUp, root_, IndexEntry);
    boosterPools.Fill(scene, templates.boosters, kEffectWarmUp, root_, IndexEntry);
    rollingPinDirectionPools.Fill(scene, templates.rollingPinDirections, kEffectWarmUp, root_,
                                  IndexEntry);
    collectiblePool = std::make_unique<scene::ObjectPool>(
        scene, templates.collectible, kEffectWarmUp, "ParticlePools.collectiblePool", root_);
    if (!templates.trails.IsNull()) {
        trailsPool = std::make_unique<scene::ObjectPool>(scene, templates.trails, kEffectWarmUp,
                                                         "ParticlePools.trailsPool", root_);
    }
}

void ParticlePools::Initialize(const LevelData& levelData) {
    for (scene::ObjectPool* pool : colorTilePools.All()) {
        pool->Initialize();
    }
    // These pools were already warmed up by the loop above; the second call is for the colours
    // this level uses. A colour without a pool throws here, before play starts.
    for (ColorTileType color : levelData.AvailableColors) {
        colorTilePools.At(color).Initialize();
    }
    if (trailsPool) {
        trailsPool->Initialize();
    }
}

// The extra 1 makes room for the second Ice entry. Without it Jelly at level 0 (2 + 0) would land
// on entry 2, which belongs to Ice at level 1 (1 + 1).
int ParticlePools::SlotParticleIndex(SlotType type, int level) {
    const int t = static_cast<int>(type);
    return t + level + (t > 1 ? 1 : 0);
}

// Waffle is 4 and has an entry per layer, so the types after it move up by 4. Spawner becomes 5 +
// 0 + 4 = 9; without the shift it would share entry 5 with Waffle at level 1.
int ParticlePools::BlockerParticleIndex(BlockerType type, int level) {
    const int b = static_cast<int>(type);
    return b + level + (b >= 5 ? 4 : 0);
}

scene::ObjectId ParticlePools::GetSlotParticles(SlotType type, int level) {
    return slotPools
        .At(SlotParticleIndex(type, level),
            Describe("SlotType " + std::string(EnumName(type)), level))
        .GetObject();
}

scene::ObjectId ParticlePools::GetBlockerParticles(BlockerType type, int level) {
    return blockerPools
        .At(BlockerParticleIndex(type, level),
            Describe("BlockerType " + std::string(EnumName(type)), level))
        .GetObject();
}

scene::ObjectId ParticlePools::GetCollectibleParticles2() {
    return collectiblePool->GetObject();
}

// The direction is used directly as the index, since the template list starts with a null entry at
// 0.
scene::ObjectId ParticlePools::GetRollingPinDirection(int dir) {
    return rollingPinDirectionPools.At(dir, "rolling pin direction " + std::to_string(dir))
        .GetObject();
}

scene::ObjectId ParticlePools::GetTrails() {
    return trailsPool ? trailsPool->GetObject() : scene::kNullObject;
}

}  // namespace cf::board
