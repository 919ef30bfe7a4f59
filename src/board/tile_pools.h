#pragma once

#include <memory>
#include <vector>

#include "board/enums.h"
#include "board/level_data.h"
#include "board/piece_templates.h"
#include "board/pool_list.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene.h"
#include "platform/services/game_services.h"

namespace cf::board {

// The game screen's pools of pieces, covers and background squares. A piece of one kind comes
// from its list (slotPools.Get(SlotType::Jelly)); the getters here are those with a rule of their
// own. Every getter returns an active object; a type with no pool throws PoolError.
class TilePools {
public:
    // Pools are made under an object of their own, a child of `parent`.
    // The colour permutation is stored in the game's preferences and drawn from its generator.
    TilePools(GameServices& services, scene::Scene& scene, const PieceTemplates& templates,
              scene::ObjectId parent = scene::kNullObject);
    TilePools(const TilePools&) = delete;
    TilePools& operator=(const TilePools&) = delete;

    // Warms up the level's colour pools and the background pools, writes the colour permutation
    // to the preferences when none is stored, then orders randomizedColorTilePools by the stored
    // permutation. Keeps the record: the refill counts its goals' Totals down.
    void Initialize(std::shared_ptr<LevelData> levelData);

    // Permutation entry `type` modulo the permutation's length.
    scene::ObjectId GetRandomColorTile(RandomColorTileType type);
    // The refill's choice: a collectible a goal still needs (at most two of a kind out at once),
    // else a tile of a uniformly drawn level colour.
    scene::ObjectId GetRandomColorTile(bool includeCollectible);
    // A butterfly of a uniformly drawn level colour; spawnNew counts it against the first
    // CollectButterfly goal's Total.
    scene::ObjectId GetButterfly(bool spawnNew);
    // Objects of that collectible currently out of the pool (on the board or animating).
    int GetCollectibleCount(CollectibleType type) const;
    scene::ObjectId GetLightBackgroundTile();
    scene::ObjectId GetDarkBackgroundTile();
    // An entity-less copy of a tile (or butterfly) of that colour, for flying into a basket.
    scene::ObjectId GetFlyingCopy(ColorTileType type, bool butterfly);

    // Returns every active object of every pool (a restart).
    void Reset();
    // Every pool, for whoever resets or inspects them one by one.
    std::vector<scene::ObjectPool*> AllPools() const;

    scene::Scene& GetScene() const { return *scene_; }
    scene::ObjectId Root() const { return root_; }
    LevelData* Level() const { return lvData.get(); }

    PoolList colorTilePools{"TilePools.colorTilePools"};
    PoolList slotPools{"TilePools.slotPools"};
    PoolList blockerPools{"TilePools.blockerPools"};
    PoolList collectiblePools{"TilePools.collectiblePools"};
    PoolList basketPools{"TilePools.basketPools"};
    PoolList timeBombPools{"TilePools.timeBombPools"};
    PoolList butterflyPools{"TilePools.butterflyPools"};
    PoolList flyingTilePools{"TilePools.flyingTilePools"};
    PoolList flyingButterflyPools{"TilePools.flyingButterflyPools"};
    std::unique_ptr<scene::ObjectPool> lightBackgroundTilePool;
    std::unique_ptr<scene::ObjectPool> darkBackgroundTilePool;
    // The level's colour pools in the order of the per-play colour permutation.
    std::vector<scene::ObjectPool*> randomizedColorTilePools;
    std::shared_ptr<LevelData> lvData;

private:
    scene::ObjectPool& RandomizedAt(int index) const;

    GameServices* services_;
    scene::Scene* scene_;
    scene::ObjectId root_;
};

// Preference keys of the per-play colour permutation.
inline constexpr std::string_view kNumAvailableColorsKey = "num_available_colors";
std::string AvailableColorKey(int index);  // "available_colors_3"

}  // namespace cf::board
