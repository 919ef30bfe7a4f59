#pragma once

#include <memory>

#include "board/enums.h"
#include "board/level_data.h"
#include "board/piece_templates.h"
#include "board/pool_list.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene.h"

namespace cf::board {

// The game screen's effect pools. An effect of one kind comes from its list
// (powerupPools.Get(PowerupType::Hammer)); the getters here are those with a rule of their own.
// Each returns an active effect for the caller to place; effects return themselves. A type with
// no pool throws PoolError.
class ParticlePools {
public:
    ParticlePools(scene::Scene& scene, const ParticleTemplates& templates,
                  scene::ObjectId parent = scene::kNullObject);
    ParticlePools(const ParticlePools&) = delete;
    ParticlePools& operator=(const ParticlePools&) = delete;

    // Warms up every tile effect pool, the level's colours twice, and the trails.
    void Initialize(const LevelData& levelData);

    scene::ObjectId GetSlotParticles(SlotType type, int level);
    scene::ObjectId GetBlockerParticles(BlockerType type, int level);
    // A collectible reaching the bottom.
    scene::ObjectId GetCollectibleParticles2();
    // Direction 1 left, 2 right, 3 up, 4 down of the rolling pin.
    scene::ObjectId GetRollingPinDirection(int dir);
    // Null when no trail is authored. Its user returns it.
    scene::ObjectId GetTrails();

    // Entry of slotPools for a cover and level: t + l, plus 1 when t > 1 (Ice 0 → 1, Ice 1 → 2,
    // Jelly → 3, Plot → 4, Root → 5).
    static int SlotParticleIndex(SlotType type, int level);
    // Entry of blockerPools for a blocker and remaining level: b + l, plus 4 when b ≥ 5 (Waffle
    // layers from 4, Spawner 9, HoneyVase 10).
    static int BlockerParticleIndex(BlockerType type, int level);

    scene::ObjectId Root() const { return root_; }

    PoolList colorTilePools{"ParticlePools.colorTilePools"};
    PoolList slotPools{"ParticlePools.slotPools"};
    PoolList blockerPools{"ParticlePools.blockerPools"};
    PoolList collectiblePools{"ParticlePools.collectiblePools"};
    PoolList basketPools{"ParticlePools.basketPools"};
    PoolList timeBombPools{"ParticlePools.timeBombPools"};
    PoolList butterflyPools{"ParticlePools.butterflyPools"};
    PoolList powerupPools{"ParticlePools.powerupPools"};
    PoolList boosterPools{"ParticlePools.boosterPools"};
    PoolList rollingPinDirectionPools{"ParticlePools.rollingPinDirectionPools"};
    std::unique_ptr<scene::ObjectPool> collectiblePool;
    std::unique_ptr<scene::ObjectPool> trailsPool;  // may be absent

private:
    scene::ObjectId root_;
};

}  // namespace cf::board
