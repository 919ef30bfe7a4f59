#include <gtest/gtest.h>

#include <vector>

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/particle_pools.h"
#include "board/piece_views.h"
#include "board/tile_utils.h"
#include "platform/scene/components.h"
#include "support/board_fixture.h"

namespace cf::board {
namespace {

using Rows = std::vector<std::string>;
using test::BoardFixture;

// What the player's chain does: cells and chain order are the same list, booster cells kept out.
void Chain(BoardFixture& f, std::vector<int> cells, int absorbers = 0) {
    TileUtils::DestroyTiles(*f.context, f.board, cells, false, {}, cells,
                            static_cast<int>(cells.size()) - absorbers);
}

// The true flag marks the hit as an effect. No chain order is passed, and tilesToDestroy is left
// alone.
void Effect(BoardFixture& f, std::vector<int> cells) {
    TileUtils::DestroyTiles(*f.context, f.board, cells, true);
}

int ActiveEffects(const PoolList& list, int entry) {
    return list.At(entry).ActiveCount();
}

TEST(HitRules, IceAbsorbsEveryHitUntilItBreaksThenThePieceGoes) {
    BoardFixture f({"i2R R R"});
    // Cell 0 spends its hit on the ice, going from level 2 to 1, so only cells 1 and 2 report a
    // destroyed tile.
    Chain(f, {0, 1, 2});
    EXPECT_EQ(f.Render(), Rows{"i1R . ."});
    EXPECT_EQ(f.TakeEvents(), (Rows{"TileDestroyedEvent Color1 Special=false Position=1",
                                    "TileDestroyedEvent Color1 Special=false Position=2"}));
    EXPECT_EQ(f.scene.GetComponent<scene::Sprite>(f.SlotAt(0, 0))->sprite, "slot_ice_1");
    EXPECT_EQ(ActiveEffects(f.particlePools->slotPools, 2), 1);  // Ice still at level 1

    // The second hit breaks the ice but still leaves the piece; it takes a third to remove it.
    TileUtils::DestroyTile(*f.context, f.board, 0, false, false);
    EXPECT_EQ(f.Render(), Rows{"R . ."});
    EXPECT_EQ(f.TakeEvents(), Rows{"SlotDestroyedEvent Ice Position=0"});
    EXPECT_EQ(ActiveEffects(f.particlePools->slotPools, 1), 1);  // Ice broken

    TileUtils::DestroyTile(*f.context, f.board, 0, false, false);
    EXPECT_EQ(f.Render(), Rows{". . ."});
    EXPECT_EQ(f.TakeEvents(), Rows{"TileDestroyedEvent Color1 Special=false Position=0"});
}

TEST(HitRules, CoversUnderAPieceGoFirstAndTheSpecialFlagFollowsTheMode) {
    BoardFixture f({"jR pG R", "R R R"});
    // Cells 3 to 5 are the bottom row. The covers right above them stay and report nothing, as a
    // chain does not damage covers on neighbouring cells.
    Chain(f, {3, 4, 5});
    EXPECT_EQ(f.TakeEvents(), (Rows{"TileDestroyedEvent Color1 Special=false Position=3",
                                    "TileDestroyedEvent Color1 Special=false Position=4",
                                    "TileDestroyedEvent Color1 Special=false Position=5"}));
    // Unlike ice, jelly and plot do not use up the hit: one pass removes cover and piece, and the
    // cover's event comes first.
    Effect(f, {0, 1});
    EXPECT_EQ(f.Render(), (Rows{". . R", ". . ."}));
    EXPECT_EQ(f.TakeEvents(), (Rows{"SlotDestroyedEvent Jelly Position=0",
                                    "TileDestroyedEvent Color1 Special=true Position=0",
                                    "SlotDestroyedEvent Plot Position=1",
                                    "TileDestroyedEvent Color4 Special=true Position=1"}));
    EXPECT_EQ(f.TakeSounds(), (Rows{"ClearElement", "Jelly", "ClearElement"}));
}

TEST(HitRules, ChainHitsEachTouchingBlockerOnceButNeverStone) {
    // The waffle touches three chain cells, the stone two; the chocolate cube none.
    BoardFixture f({"R #w3 R #s R",  //
                    "R R   R #g #c"});
    // Cell 1, the waffle, borders chain cells 0, 2 and 6 yet loses a single layer. Cell 8 borders
    // cell 7 and is cleared, while the chocolate in cell 9 borders only cells 4 and 8, neither of
    // them in the chain.
    Chain(f, {0, 5, 6, 7, 2});
    EXPECT_EQ(f.Render(), (Rows{". #w2 . #s! R", ". . . . #c!"}));
    EXPECT_EQ(f.scene.GetComponent<scene::Sprite>(f.ObjectAt(1, 0))->sprite, "blocker_waffle_2");
}

TEST(HitRules, EffectsHitOnlyTheBlockersInTheirCellsStoneIncludedAndTwiceWhenListedTwice) {
    BoardFixture f({"#s R #w3 #g"});
    // The waffle in cell 2 is listed twice and drops from 3 to 1. The blocker in cell 3 stands
    // next to it but is not listed, so it is untouched.
    Effect(f, {1, 0, 2, 2});
    EXPECT_EQ(f.Render(), Rows{". . #w1 #g"});
    EXPECT_EQ(f.TakeEvents(), (Rows{"TileDestroyedEvent Color1 Special=true Position=1",
                                    "BlockerDestroyedEvent Stone Position=0"}));
    EXPECT_EQ(f.TakeSounds(), (Rows{"Stone", "BreakWaffle", "BreakWaffle", "ClearElement"}));
}

TEST(HitRules, WaffleLayersShowTheirSpriteAndPickTheEffectOfTheLayersLeft) {
    BoardFixture f({"#w3 #w1"});
    TileUtils::DestroyBlocker(*f.context, f.board, 0);
    TileUtils::DestroyBlocker(*f.context, f.board, 1);
    EXPECT_EQ(f.Render(), Rows{"#w2 ."});
    EXPECT_EQ(f.scene.GetComponent<scene::Sprite>(f.ObjectAt(0, 0))->sprite, "blocker_waffle_2");
    EXPECT_EQ(ActiveEffects(f.particlePools->blockerPools, 6), 1);  // Waffle, 2 left
    EXPECT_EQ(ActiveEffects(f.particlePools->blockerPools, 4), 1);  // Waffle, none left
    // Losing a layer raises no event; only the waffle that reached zero reports.
    EXPECT_EQ(f.TakeEvents(), Rows{"BlockerDestroyedEvent Waffle Position=1"});
}

TEST(HitRules, BrokenHoneyVaseLeavesASpawnerHoldingTheVaseEffect) {
    BoardFixture f({"R #v"});
    // The vase does not leave an empty cell: the same hit puts a spawner in its place, which
    // Render writes as #p.
    Effect(f, {1});
    EXPECT_EQ(f.Render(), Rows{"R #p"});
    EXPECT_EQ(f.TakeEvents(), Rows{"BlockerDestroyedEvent HoneyVase Position=1"});
    const scene::ObjectId spawner = f.ObjectAt(1, 0);
    const scene::ObjectId effect = f.scene.GetComponent<Spawner>(spawner)->vaseParticles;
    ASSERT_FALSE(effect.IsNull());
    EXPECT_TRUE(f.scene.ActiveSelf(effect));
    // The spawner only refers to the effect, which stays under its pool's root and is still
    // active.
    EXPECT_EQ(f.scene.Parent(effect), f.particlePools->blockerPools.At(10).Root());
    // Looked up after the hit, because the cell now holds the spawner; its position and transform
    // components must be in place as well.
    const ecs::Entity entity = f.EntityAt(1, 0);
    EXPECT_EQ(f.world.Get<TilePosition>(entity).X, 1);
    EXPECT_TRUE(f.world.Has<SpawnerData>(entity));
    EXPECT_TRUE(f.world.Has<LocalToWorld>(entity));
    EXPECT_EQ(f.scene.WorldPosition(spawner), f.board.TilePositions[1]);
    EXPECT_EQ(f.TakeSounds(), (Rows{"AppearSpawnCake", "ClearElement"}));
}

TEST(HitRules, CollectiblesSurviveHitsWhileTheirCoverIsCleared) {
    BoardFixture f({"j$cupcake i1$egg R R R"});
    Chain(f, {0, 1, 2, 3, 4});
    // The chain has already cleared the jelly and the ice, so this second round hits the bare
    // collectibles, and they must still remain.
    Effect(f, {0, 1});
    EXPECT_EQ(f.Render(), Rows{"$cupcake $egg . . ."});
    const Rows events = f.TakeEvents();
    EXPECT_EQ(std::count_if(
                  events.begin(), events.end(),
                  [](const std::string& e) { return e.starts_with("CollectibleCollectedEvent"); }),
              0);
    EXPECT_EQ(events.front(), "SlotDestroyedEvent Jelly Position=0");
    EXPECT_EQ(events[1], "SlotDestroyedEvent Ice Position=1");
}

TEST(HitRules, RootBecomesAPlotAndItsCellDamagesNoNeighbour) {
    BoardFixture f({"#g xR R R"});
    // Cell 1 is the only chain cell beside the blocker in cell 0, and being a root it passes no
    // damage on. Its piece goes and the root turns into a plot.
    Chain(f, {1, 2, 3});
    EXPECT_EQ(f.Render(), Rows{"#g p. . ."});
    EXPECT_EQ(f.TakeEvents().front(), "TileDestroyedEvent Color1 Special=false Position=1");

    BoardFixture g({"xR! R"});
    // Hitting the root directly also leaves a plot, but the piece stays and loses its pin, and no
    // event is raised.
    TileUtils::DestroySlot(*g.context, g.board, g.SlotAt(0, 0));
    EXPECT_EQ(g.Render(), Rows{"pR R"});
    EXPECT_TRUE(g.TakeEvents().empty());
}

TEST(HitRules, PowerupOnIceLowersItAndBreaksItOnlyAtZero) {
    BoardFixture f({"i2R"});
    TileUtils::DestroySlot(*f.context, f.board, f.SlotAt(0, 0));
    EXPECT_EQ(f.Render(), Rows{"i1R"});
    EXPECT_TRUE(f.TakeEvents().empty());
    TileUtils::DestroySlot(*f.context, f.board, f.SlotAt(0, 0));
    EXPECT_EQ(f.Render(), Rows{"R"});
    EXPECT_EQ(f.TakeEvents(), Rows{"SlotDestroyedEvent Ice Position=0"});
    // Both hits play the ice sound, although only the second raises an event.
    EXPECT_EQ(f.TakeSounds(), (Rows{"BreakIce", "BreakIce"}));
}

TEST(HitRules, FinishedTimeBombBecomesAPendingBombAndReportsOnlyWhenItExplodes) {
    BoardFixture f({"tG1 G G"});
    // The bomb counts as an absorber, so tilesToDestroy is 3 - 1 = 2. Its counter falls from 1 to
    // 0, which turns it into a pending bomb instead of removing it.
    Chain(f, {0, 1, 2}, 1);
    EXPECT_EQ(f.Render(), Rows{"tG0*b~ . ."});
    EXPECT_EQ(f.TakeEvents(), (Rows{"TileDestroyedEvent Color4 Special=false Position=1",
                                    "TileDestroyedEvent Color4 Special=false Position=2"}));
    EXPECT_EQ(f.TakeSounds(), Rows{"ClearElement"});

    // A second hit while armed does nothing more.
    TileUtils::DestroyTile(*f.context, f.board, 0, true, false);
    EXPECT_EQ(f.Render(), Rows{"tG0*b~ . ."});

    // Booster resolution disarms it and blasts its own cell.
    const ecs::Entity bomb = f.EntityAt(0, 0);
    // These three components have to go before the blast: as the hit above shows, a bomb that is
    // still armed ignores it.
    f.world.Remove<TimeBombData>(bomb);
    f.world.Remove<BoosterData>(bomb);
    f.world.Remove<PendingBoosterData>(bomb);
    Effect(f, {0});
    EXPECT_EQ(f.Render(), Rows{". . ."});
    EXPECT_EQ(f.TakeEvents(), Rows{"TimeBombDestroyEvent Color4 Position=0"});
}

TEST(HitRules, ButterfliesAreDestroyedWithTheirOwnEvent) {
    BoardFixture f({"fB B B"});
    Chain(f, {0, 1, 2});
    // The butterfly's own event takes the place of the usual tile event for that cell.
    EXPECT_EQ(f.TakeEvents().front(), "ButterflyDestroyedEvent Color5 Position=0");
}

TEST(HitRules, ACellListedTwiceIsDestroyedOnce) {
    BoardFixture f({"R R"});
    // The first hit empties cell 0, so the repeat finds nothing and two events remain, one for
    // each piece. A layered blocker, by contrast, takes both hits.
    Effect(f, {0, 0, 1});
    EXPECT_EQ(f.TakeEvents().size(), 2u);
}

TEST(HitRules, CellsOffTheBoardAreRefused) {
    BoardFixture f({"R R"});
    // A board of two cells accepts 0 and 1, so 2 is the first index past the end. The final check
    // shows that the refused calls changed nothing.
    EXPECT_THROW(Effect(f, {2}), std::out_of_range);
    EXPECT_THROW(TileUtils::DestroyBlocker(*f.context, f.board, -1), std::out_of_range);
    EXPECT_EQ(f.Render(), Rows{"R R"});
}

}  // namespace
}  // namespace cf::board
