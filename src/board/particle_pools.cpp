/*
 * Keeps a pool for each effect template and hands out effects by enum value or by computed index.
 * The constructor turns every template list into a pool list with the same positions, so an index
 * means the same in both. Initialize is a separate step that warms up the tile colour pools and
 * the trails, and leaves the other pools alone. Covers and blockers find their entry through the
 * two index functions, which the code that builds the templates uses as well.
 */
#include "board/particle_pools.h"

#include <string>

namespace cf::board {
namespace {

constexpr int kEffectWarmUp = 2;

// Keeps positions aligned with the templates, because getters look pools up by index. Templates A,
// null, B give pools at 0 and 2 with an empty entry at 1; skipping the null would move B to 1.
void FillList(PoolList& list, scene::Scene& scene, const std::vector<scene::ObjectId>& templates,
              scene::ObjectId parent) {
    for (std::size_t i = 0; i < templates.size(); ++i) {
        if (templates[i].IsNull()) {
            list.Add(nullptr);
            continue;
        }
        list.Add(std::make_unique<scene::ObjectPool>(
            scene, templates[i], kEffectWarmUp, list.Name() + "." + std::to_string(i), parent));
    }
}

std::string Describe(std::string_view type, int level) {
    return std::string(type) + " level " + std::to_string(level);
}

}  // namespace

ParticlePools::ParticlePools(scene::Scene& scene, const ParticleTemplates& templates,
                             scene::ObjectId parent) {
    // Created before any pool, since every pool below is given it as parent.
    root_ = scene.Create("ParticlePools", parent);
    FillList(colorTilePools, scene, templates.colorTiles, root_);
    FillList(slotPools, scene, templates.slots, root_);
    FillList(blockerPools, scene, templates.blockers, root_);
    FillList(collectiblePools, scene, templates.collectibles, root_);
    FillList(basketPools, scene, templates.baskets, root_);
    FillList(timeBombPools, scene, templates.timeBombs, root_);
    FillList(butterflyPools, scene, templates.butterflies, root_);
    FillList(powerupPools, scene, templates.powerups, root_);
    FillList(boosterPools, scene, templates.boosters, root_);
    FillList(rollingPinDirectionPools, scene, templates.rollingPinDirections, root_);
    collectiblePool = std::make_unique<scene::ObjectPool>(
        scene, templates.collectible, kEffectWarmUp, "ParticlePools.collectiblePool", root_);
    // The trail is the one template tested on its own for null; without it the pool pointer stays
    // empty, which Initialize and GetTrails both allow for.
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

scene::ObjectId ParticlePools::GetColorTileParticles(ColorTileType type) {
    return colorTilePools.At(type).GetObject();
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

scene::ObjectId ParticlePools::GetCollectibleParticles(CollectibleType type) {
    return collectiblePools.At(type).GetObject();
}

scene::ObjectId ParticlePools::GetBasketParticles(ColorTileType type) {
    return basketPools.At(type).GetObject();
}

scene::ObjectId ParticlePools::GetTimeBombParticles(ColorTileType type) {
    return timeBombPools.At(type).GetObject();
}

scene::ObjectId ParticlePools::GetButterflyParticles(ColorTileType type) {
    return butterflyPools.At(type).GetObject();
}

scene::ObjectId ParticlePools::GetPowerupParticles(PowerupType type) {
    return powerupPools.At(type).GetObject();
}

scene::ObjectId ParticlePools::GetBoosterParticles(BoosterType type) {
    return boosterPools.At(type).GetObject();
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
