#include "board/tile_pools.h"

#include <string>

#include "board/components.h"
#include "board/entity_binding.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/random/random.h"

namespace cf::board {
namespace {

// Warm-up counts: a board of 9 × 9 holds about a dozen tiles of each of its colours.
constexpr int kColorTileWarmUp = 16;
constexpr int kBackgroundWarmUp = 12;
constexpr int kSpecialWarmUp = 2;
constexpr int kFlyingCopyWarmUp = 4;

}  // namespace

std::string AvailableColorKey(int index) {
    return "available_colors_" + std::to_string(index);
}

TilePools::TilePools(GameServices& services, scene::Scene& scene, const PieceTemplates& templates,
                     scene::ObjectId parent)
    : services_(&services), scene_(&scene) {
    root_ = scene.Create("TilePools", parent);
    // In creation order: the scene objects of the pools follow it.
    const auto colors = PoolList::EnumEntry<ColorTileType>;
    const struct {
        PoolList& list;
        const std::vector<scene::ObjectId>& sources;
        int warmUp;
        std::string (*entryName)(std::size_t);
    } lists[] = {
        {colorTilePools, templates.colorTiles, kColorTileWarmUp, colors},
        {slotPools, templates.slots, kSpecialWarmUp, PoolList::EnumEntry<SlotType>},
        {blockerPools, templates.blockers, kSpecialWarmUp, PoolList::EnumEntry<BlockerType>},
        {collectiblePools, templates.collectibles, kSpecialWarmUp,
         PoolList::EnumEntry<CollectibleType>},
        {basketPools, templates.baskets, kSpecialWarmUp, colors},
        {timeBombPools, templates.timeBombs, kSpecialWarmUp, colors},
        {butterflyPools, templates.butterflies, kSpecialWarmUp, colors},
        {flyingTilePools, templates.flyingTiles, kFlyingCopyWarmUp, colors},
        {flyingButterflyPools, templates.flyingButterflies, kFlyingCopyWarmUp, colors},
    };
    for (const auto& entry : lists) {
        entry.list.Fill(scene, entry.sources, entry.warmUp, root_, entry.entryName);
    }
    lightBackgroundTilePool = std::make_unique<scene::ObjectPool>(
        scene, templates.lightBackground, kBackgroundWarmUp, "TilePools.lightBackground", root_);
    darkBackgroundTilePool = std::make_unique<scene::ObjectPool>(
        scene, templates.darkBackground, kBackgroundWarmUp, "TilePools.darkBackground", root_);
}

void TilePools::Initialize(std::shared_ptr<LevelData> levelData) {
    if (!levelData) {
        throw PoolError("TilePools.Initialize: no level record");
    }
    for (ColorTileType color : levelData->AvailableColors) {
        colorTilePools.At(color).Initialize();
    }
    lightBackgroundTilePool->Initialize();
    darkBackgroundTilePool->Initialize();

    prefs::Preferences& store = services_->prefs;
    if (!store.Has(kNumAvailableColorsKey)) {
        random::ListShuffle::Shuffle(levelData->AvailableColors, services_->random);
        const int count = static_cast<int>(levelData->AvailableColors.size());
        store.SetInt(kNumAvailableColorsKey, count);
        for (int i = 0; i < count; ++i) {
            store.SetInt(AvailableColorKey(i),
                         static_cast<int>(levelData->AvailableColors[static_cast<std::size_t>(i)]));
        }
    }

    randomizedColorTilePools.clear();
    const int count = store.GetInt(kNumAvailableColorsKey);
    for (int i = 0; i < count; ++i) {
        const int value = store.GetInt(AvailableColorKey(i), -1);
        const std::optional<ColorTileType> color = EnumFromValue<ColorTileType>(value);
        if (!color) {
            log::Error("TilePools: stored colour permutation entry " + AvailableColorKey(i) +
                       " = " + std::to_string(value) + " is not a ColorTileType; entry skipped");
            continue;
        }
        randomizedColorTilePools.push_back(&colorTilePools.At(*color));
    }
    if (randomizedColorTilePools.empty() && !levelData->AvailableColors.empty()) {
        log::Error("TilePools: the stored colour permutation has no usable entry (" +
                   std::string(kNumAvailableColorsKey) + " = " + std::to_string(count) +
                   "); using the level's AvailableColors in order");
        for (ColorTileType color : levelData->AvailableColors) {
            randomizedColorTilePools.push_back(&colorTilePools.At(color));
        }
    }
    lvData = std::move(levelData);
}

scene::ObjectPool& TilePools::RandomizedAt(int index) const {
    // Tested apart from the range check so that a forgotten Initialize gets its own message.
    if (randomizedColorTilePools.empty()) {
        throw PoolError(
            "TilePools.randomizedColorTilePools is empty: Initialize has not run for a level");
    }
    if (index < 0 || index >= static_cast<int>(randomizedColorTilePools.size())) {
        throw PoolError("TilePools.randomizedColorTilePools: no entry " + std::to_string(index) +
                        " of " + std::to_string(randomizedColorTilePools.size()));
    }
    return *randomizedColorTilePools[static_cast<std::size_t>(index)];
}

scene::ObjectId TilePools::GetRandomColorTile(RandomColorTileType type) {
    const int count = static_cast<int>(randomizedColorTilePools.size());
    // With three colours, type 4 gives entry 1. An empty list passes 0 so that RandomizedAt
    // throws, where the modulo would divide by zero.
    return RandomizedAt(count == 0 ? 0 : static_cast<int>(type) % count).GetObject();
}

scene::ObjectId TilePools::GetRandomColorTile(bool includeCollectible) {
    if (includeCollectible && lvData) {
        for (LevelGoalData& goal : lvData->Goals) {
            if (goal.Type == GoalType::CollectCollectibles && goal.Total > 0 &&
                GetCollectibleCount(goal.CollectibleType) <= 1) {
                --goal.Total;
                return collectiblePools.Get(goal.CollectibleType);
            }
        }
    }
    if (randomizedColorTilePools.empty()) {
        return RandomizedAt(0).GetObject();
    }
    return RandomizedAt(services_->random.Int(static_cast<int>(randomizedColorTilePools.size())))
        .GetObject();
}

scene::ObjectId TilePools::GetButterfly(bool spawnNew) {
    if (spawnNew && lvData) {
        for (LevelGoalData& goal : lvData->Goals) {
            if (goal.Type == GoalType::CollectButterfly) {
                --goal.Total;
                break;
            }
        }
    }
    const int count = static_cast<int>(randomizedColorTilePools.size());
    const scene::ObjectPool& pool = RandomizedAt(count == 0 ? 0 : services_->random.Int(count));
    const EntityBinding* binding = scene_->GetComponent<EntityBinding>(pool.Template);
    const TileData* tile = binding != nullptr ? binding->Authored<TileData>() : nullptr;
    if (tile == nullptr) {
        throw PoolError("TilePools: the template of pool \"" + pool.Name() +
                        "\" authors no TileData, so no butterfly colour follows from it");
    }
    return butterflyPools.Get(tile->Type);
}

int TilePools::GetCollectibleCount(CollectibleType type) const {
    // Counts objects that are active now, so a collectible returned to its pool makes room for
    // another in the refill.
    return collectiblePools.At(type).ActiveCount();
}

scene::ObjectId TilePools::GetLightBackgroundTile() {
    return lightBackgroundTilePool->GetObject();
}

scene::ObjectId TilePools::GetDarkBackgroundTile() {
    return darkBackgroundTilePool->GetObject();
}

scene::ObjectId TilePools::GetFlyingCopy(ColorTileType type, bool butterfly) {
    // Both lists are indexed by the same colour; the flag just selects between them.
    return (butterfly ? flyingButterflyPools : flyingTilePools).At(type).GetObject();
}

// The lists come first, in the order written here, then the light and dark backgrounds. A new pool
// member has to be added here too, or Reset will not reach it.
std::vector<scene::ObjectPool*> TilePools::AllPools() const {
    std::vector<scene::ObjectPool*> all;
    for (const PoolList* list :
         {&colorTilePools, &slotPools, &blockerPools, &collectiblePools, &basketPools,
          &timeBombPools, &butterflyPools, &flyingTilePools, &flyingButterflyPools}) {
        const std::vector<scene::ObjectPool*> pools = list->All();
        all.insert(all.end(), pools.begin(), pools.end());
    }
    all.push_back(lightBackgroundTilePool.get());
    all.push_back(darkBackgroundTilePool.get());
    return all;
}

// Touches the pools alone: the colour order, the level record and the lowered goal Totals stay as
// they are.
void TilePools::Reset() {
    for (scene::ObjectPool* pool : AllPools()) {
        pool->Reset();
    }
}

}  // namespace cf::board
