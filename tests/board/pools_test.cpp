#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/particle_pools.h"
#include "board/pool_list.h"
#include "board/tile_pools.h"
#include "board/tile_view.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/object_pool.h"
#include "support/board_fixture.h"

namespace cf::board {
namespace {

using test::BoardFixture;

// Ice takes two entries, one per level, so later covers move up by one: Jelly has value 2 and
// lands on 2 + 0 + 1 = 3.
TEST(ParticlePools, IndexTableOfCoversAndBlockers) {
    // Covers: t + l, plus 1 past Ice. Blockers: b + l, plus 4 from Spawner on.
    for (const auto& [type, level, entry] :
         std::vector<std::tuple<SlotType, int, int>>{{SlotType::Ice, 0, 1},
                                                     {SlotType::Ice, 1, 2},
                                                     {SlotType::Jelly, 0, 3},
                                                     {SlotType::Plot, 0, 4},
                                                     {SlotType::Root, 0, 5}}) {
        EXPECT_EQ(ParticlePools::SlotParticleIndex(type, level), entry) << EnumName(type);
    }
    // Waffle uses entries 4 to 8 for levels 0 to 4. Its four extra levels are why types from
    // Spawner on are shifted by 4: Spawner has value 5, so level 0 gives 5 + 0 + 4 = 9.
    for (const auto& [type, level, entry] :
         std::vector<std::tuple<BlockerType, int, int>>{{BlockerType::Grass, 0, 1},
                                                        {BlockerType::Stone, 0, 2},
                                                        {BlockerType::ChocolateCube, 0, 3},
                                                        {BlockerType::Waffle, 0, 4},
                                                        {BlockerType::Waffle, 2, 6},
                                                        {BlockerType::Waffle, 4, 8},
                                                        {BlockerType::Spawner, 0, 9},
                                                        {BlockerType::HoneyVase, 0, 10}}) {
        EXPECT_EQ(ParticlePools::BlockerParticleIndex(type, level), entry) << EnumName(type);
    }
}

TEST(ParticlePools, GettersTakeFromTheEntryOfTheTable) {
    BoardFixture f({"R"});
    ParticlePools& pools = *f.particlePools;
    const scene::ObjectId ice = pools.GetSlotParticles(SlotType::Ice, 1);
    // A taken effect stays a child of its pool's root, which makes the parent a way to tell which
    // entry it came from.
    EXPECT_EQ(f.scene.Parent(ice), pools.slotPools.At(2).Root());
    const scene::ObjectId vase = pools.GetBlockerParticles(BlockerType::HoneyVase, 0);
    EXPECT_EQ(f.scene.Parent(vase), pools.blockerPools.At(10).Root());
    // Every effect goes back by itself.
    f.RunFor(2.5);
    EXPECT_EQ(pools.slotPools.At(2).ActiveCount(), 0);
    EXPECT_EQ(pools.blockerPools.At(10).ActiveCount(), 0);
}

TEST(Pools, ATypeWithoutAPoolIsAClearError) {
    BoardFixture f({"R"});
    try {
        f.particlePools->GetSlotParticles(SlotType::Root, 1);
        FAIL() << "entry 6 exists";
    } catch (const PoolError& error) {
        EXPECT_STREQ(error.what(),
                     "ParticlePools.slotPools: no pool at entry 6 (SlotType Root level 1); the "
                     "list has 6 entries");
    }
    EXPECT_THROW(f.tilePools->slotPools.Get(SlotType::Normal), PoolError);
    EXPECT_THROW(f.tilePools->blockerPools.Get(static_cast<BlockerType>(9)), PoolError);
}

TEST(TilePools, AReusedObjectGetsAFreshEntityWithOnlyTheAuthoredValues) {
    BoardFixture f({"."});
    scene::ObjectPool& pool = f.tilePools->colorTilePools.At(ColorTileType::Color2);
    const scene::ObjectId tile = pool.GetObject();
    const ecs::Entity first = EntityOf(f.scene, tile);
    // Changes both sides of the tile, the entity's data and the view's queue, booster and scale,
    // so anything that survives the pool shows up below.
    f.world.Get<TileData>(first).Type = ColorTileType::Color6;
    f.world.Add(first, BoosterData{BoosterType::Star});
    f.world.Add(first, PendingBoosterData{});
    Tile& view = *f.scene.GetComponent<Tile>(tile);
    view.EnQueue(BoosterType::Star);
    view.AddBooster(f.scene, BoosterType::Star);
    f.scene.SetLocalScale(tile, {1.4f, 1.4f, 1.0f});

    pool.ReturnObject(tile);
    // Returning destroys the entity and unbinds it at once, so an Entity kept from before the
    // return must not be used again.
    EXPECT_FALSE(f.world.IsAlive(first));
    EXPECT_TRUE(EntityOf(f.scene, tile).IsNull());

    // The pool has to hand back the very same object, or the checks below would pass on an
    // untouched one.
    ASSERT_EQ(pool.GetObject(), tile);
    const ecs::Entity second = EntityOf(f.scene, tile);
    ASSERT_TRUE(f.world.IsAlive(second));
    EXPECT_NE(second, first);
    EXPECT_EQ(f.world.Get<TileData>(second).Type, ColorTileType::Color2);
    EXPECT_FALSE(f.world.Has<BoosterData>(second));
    EXPECT_FALSE(f.world.Has<PendingBoosterData>(second));
    EXPECT_EQ(ObjectOf(f.world, second), tile);
    EXPECT_TRUE(f.scene.GetComponent<Tile>(tile)->boosterList.empty());
    EXPECT_FALSE(f.scene.ActiveSelf(f.scene.GetComponent<Tile>(tile)->booster));
    EXPECT_EQ(f.scene.LocalScale(tile).x, 1.0f);
}

TEST(TilePools, RefillHandsOutACollectibleOnlyWhileTheGoalNeedsOneAndFewAreOut) {
    test::BoardFixtureOptions options;
    LevelGoalData goal;
    goal.Type = GoalType::CollectCollectibles;
    goal.CollectibleType = CollectibleType::Cupcake;
    goal.Total = 3;
    options.goals = {goal};
    BoardFixture f({"$cupcake R"}, options);
    TilePools& pools = *f.tilePools;

    const scene::ObjectId first = pools.GetRandomColorTile(true);
    // One cupcake is on the board and the goal wants 3, so the refill gives a second one. Handing
    // it out lowers the goal's Total to 2 right away, before anything is collected.
    EXPECT_TRUE(f.world.Has<CollectibleData>(EntityOf(f.scene, first)));
    EXPECT_EQ(pools.GetCollectibleCount(CollectibleType::Cupcake), 2);
    EXPECT_EQ(f.level->Goals[0].Total, 2);

    const scene::ObjectId second = pools.GetRandomColorTile(true);
    // The goal still wants 2, so it is the two cupcakes already out that turn this refill into a
    // colour tile.
    EXPECT_TRUE(f.world.Has<TileData>(EntityOf(f.scene, second)));
    EXPECT_EQ(f.level->Goals[0].Total, 2);

    // Without collectibles the goal is not consulted at all.
    scene::ReturnToPool(f.scene, first);
    // With first returned, one cupcake is out and the goal still wants 2, so a collectible would
    // be possible here; passing false is what rules it out.
    EXPECT_TRUE(f.world.Has<TileData>(EntityOf(f.scene, pools.GetRandomColorTile(false))));
    EXPECT_EQ(f.level->Goals[0].Total, 2);
}

TEST(TilePools, RandomEntriesFoldBackOverThePermutation) {
    test::BoardFixtureOptions options;
    options.availableColors = {ColorTileType::Color2, ColorTileType::Color4, ColorTileType::Color5};
    options.permutation = {ColorTileType::Color5, ColorTileType::Color2, ColorTileType::Color4};
    BoardFixture f({"."}, options);
    const auto colorOf = [&](RandomColorTileType entry) {
        return f.world.Get<TileData>(EntityOf(f.scene, f.tilePools->GetRandomColorTile(entry)))
            .Type;
    };
    EXPECT_EQ(colorOf(RandomColorTileType::RandomColor1), ColorTileType::Color5);
    EXPECT_EQ(colorOf(RandomColorTileType::RandomColor3), ColorTileType::Color4);
    // Three colours are available, so the fourth entry wraps round to the first: index 3 mod 3 =
    // 0, which is Color5.
    EXPECT_EQ(colorOf(RandomColorTileType::RandomColor4), ColorTileType::Color5);
}

TEST(TilePools, InitializeStoresAShuffledPermutationOnlyWhenNoneIsStored) {
    BoardFixture f({"."});
    prefs::Preferences& store = f.Prefs();
    store.DeleteAll();
    auto level = std::make_shared<LevelData>();
    level->AvailableColors = {ColorTileType::Color1, ColorTileType::Color3, ColorTileType::Color6};
    f.tilePools->Initialize(level);

    ASSERT_EQ(store.GetInt(kNumAvailableColorsKey), 3);
    std::vector<ColorTileType> stored;
    for (int i = 0; i < 3; ++i) {
        stored.push_back(static_cast<ColorTileType>(store.GetInt(AvailableColorKey(i))));
    }
    EXPECT_EQ(stored, level->AvailableColors);  // shuffled in place, then stored
    std::vector<ColorTileType> sorted = stored;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<ColorTileType>{ColorTileType::Color1, ColorTileType::Color3,
                                                  ColorTileType::Color6}));
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(f.tilePools->randomizedColorTilePools[i],
                  &f.tilePools->colorTilePools.At(stored[i]));
    }

    // A stored permutation wins over the level's colours.
    store.SetInt(kNumAvailableColorsKey, 1);
    store.SetInt(AvailableColorKey(0), static_cast<int>(ColorTileType::Color2));
    f.tilePools->Initialize(level);
    ASSERT_EQ(f.tilePools->randomizedColorTilePools.size(), 1u);
    EXPECT_EQ(f.tilePools->randomizedColorTilePools[0],
              &f.tilePools->colorTilePools.At(ColorTileType::Color2));
}

TEST(TilePools, ButterfliesTakeALevelColourAndCountAgainstTheGoalWhenNew) {
    test::BoardFixtureOptions options;
    options.availableColors = {ColorTileType::Color3};
    LevelGoalData tiles;
    LevelGoalData butterflies;
    butterflies.Type = GoalType::CollectButterfly;
    butterflies.Total = 1;
    // The butterfly goal comes second, so it must be found by its type and not by position.
    options.goals = {tiles, butterflies};
    BoardFixture f({"."}, options);

    const scene::ObjectId counted = f.tilePools->GetButterfly(true);
    const ecs::Entity entity = EntityOf(f.scene, counted);
    EXPECT_TRUE(f.world.Has<ButterflyData>(entity));
    EXPECT_EQ(f.world.Get<TileData>(entity).Type, ColorTileType::Color3);
    EXPECT_EQ(f.level->Goals[1].Total, 0);
    f.tilePools->GetButterfly(false);
    EXPECT_EQ(f.level->Goals[1].Total, 0);
    f.tilePools->GetButterfly(true);
    EXPECT_EQ(f.level->Goals[1].Total, -1);  // no lower bound
}

TEST(TilePools, ResetReturnsEverythingTaken) {
    BoardFixture f({"R bG2 i1$egg #w2"});
    // A flying copy is not part of the board, so it shows that Reset works on what the pools gave
    // out and not on the board's cells.
    f.tilePools->GetFlyingCopy(ColorTileType::Color1, false);
    f.tilePools->Reset();
    for (scene::ObjectPool* pool : f.tilePools->AllPools()) {
        EXPECT_EQ(pool->ActiveCount(), 0) << pool->Name();
    }
    EXPECT_EQ(f.world.Count<PieceObject>(), 0u);
}

}  // namespace
}  // namespace cf::board
