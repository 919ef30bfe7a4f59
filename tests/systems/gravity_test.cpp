#include "systems/gravity_system.h"

#include <gtest/gtest.h>

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/events.h"
#include "platform/scene/components.h"
#include "systems/animate_gravity_system.h"
#include "systems/booster_creation_system.h"
#include "systems/booster_resolution_system.h"
#include "systems/check_win_condition_system.h"
#include "systems/fill_empty_slots_system.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/session_board.h"

namespace cf::test {
namespace {

using board::ColorTileType;

// Moves end as soon as the board settles: these tests look at the board gravity leaves.
SessionBoardOptions RefillWith(ColorTileType colour, bool endMoveWhenSettled = true) {
    SessionBoardOptions options;
    // With a single colour to choose from, each refilled tile is known in advance: Color2 is drawn
    // as "O" in the expected boards.
    options.availableColors = {colour};
    options.session.endMoveWhenSettled = endMoveWhenSettled;
    return options;
}

// Without the end-of-move check the settled board's event stays for the test to see.
void KeepSettledEvents(SessionBoard& b) {
    b.session.Systems().Get<systems::CheckWinConditionSystem>().enabled = false;
}

// Each call makes a new entity, so two calls before a frame leave two separate requests.
void AskForGravity(SessionBoard& b, board::ApplyGravityData request = {}) {
    ecs::World& world = b.session.World();
    world.Add(world.Create(), request);
}

TEST(Gravity, FallsThroughHolesStopsAtUnmovablesAndRefillsFromAbove) {
    SessionBoard b({". .", "R R", ". #s", "h .", ". ."}, RefillWith(ColorTileType::Color2));
    const ecs::Entity falling = b.EntityAt(0, 1);
    // Rows are one sprite height apart, and y grows upwards, so falling lowers y.
    const float cell = b.session.LevelCreation().GetSpriteHeight();
    const float rowOne = b.session.Board().TilePositions[2].y;
    scene::Scene& scene = b.session.Scene();

    // Frozen tweens leave every piece where its fall starts.
    b.session.Tweens().SetTimeScale(0.0f);
    AskForGravity(b);
    b.session.Frame();
    // The same entity has moved from row 1 to row 4, past the empty cell in row 2 and the hole in
    // row 3.
    EXPECT_EQ(b.EntityAt(0, 4), falling);
    const auto& position = b.session.World().Get<board::TilePosition>(falling);
    EXPECT_EQ(position.Y, 4);
    // The entity's Translation already holds the end of the fall, three rows down, while the scene
    // object still waits at row 1 for its tween.
    EXPECT_FLOAT_EQ(b.session.World().Get<board::Translation>(falling).y, rowOne - 3 * cell);
    EXPECT_FLOAT_EQ(scene.WorldPosition(b.ObjectAt(0, 4)).y, rowOne);
    // New tiles of a column start stacked as many cells above the board as it needed.
    for (int y = 0; y < 3; ++y) {
        // The board is two cells wide, so y * 2 is the left column's cell in row y. That column
        // needs three tiles, and each starts three cells above its own target.
        const float cellY = b.session.Board().TilePositions[static_cast<std::size_t>(y * 2)].y;
        EXPECT_FLOAT_EQ(scene.WorldPosition(b.ObjectAt(0, y)).y, cellY + 3 * cell) << "row " << y;
    }
    // The right column needs only one tile, because its R rests on the blocker, so the new one
    // starts a single cell higher.
    EXPECT_FLOAT_EQ(scene.WorldPosition(b.ObjectAt(1, 0)).y,
                    b.session.Board().TilePositions[1].y + cell);

    b.session.Tweens().SetTimeScale(1.0f);
    ASSERT_TRUE(b.session.RunUntilIdle());
    // The two cells under the blocker stay empty: nothing falls past it, and refills come only
    // from above.
    EXPECT_EQ(b.Render(), (std::vector<std::string>{"O O", "O R", "O #s!", "h .", "R ."}));
    EXPECT_EQ(scene.WorldPosition(b.ObjectAt(0, 4)), b.session.Board().TilePositions[8]);
}

TEST(Gravity, RequestsOfOneFrameMakeOnePass) {
    SessionBoard b({"R", "."});
    // The refill system would consume the data this test wants to read.
    b.session.Systems().Get<systems::FillEmptySlotsSystem>().enabled = false;
    AskForGravity(b, {3, 5, board::MoveDirection::DiagonalLeft});
    AskForGravity(b, {4, 2, board::MoveDirection::Vertical});
    b.session.Frame();
    const auto refills = b.All<board::FillEmptySlotsData>();
    ASSERT_EQ(refills.size(), 1u);
    // The match data is that of the first request; the 4 and 2 of the second are dropped, yet both
    // requests are gone.
    EXPECT_EQ(refills[0].MatchSize, 3);
    EXPECT_EQ(refills[0].MatchIndex, 5);
    EXPECT_EQ(refills[0].MatchDirection, board::MoveDirection::DiagonalLeft);
    EXPECT_TRUE(b.All<board::ApplyGravityData>().empty());
}

TEST(Gravity, IceTravelsWithItsTileOnlyOntoAnUncoveredCell) {
    SessionBoard b({"i1R i1R", ". j."}, RefillWith(ColorTileType::Color2));
    AskForGravity(b);
    ASSERT_TRUE(b.session.RunUntilIdle());
    // On the left the ice moves down with its R onto a bare cell. On the right the cell below has
    // jelly, so the ice stays on top and covers the new tile, and only the R falls.
    EXPECT_EQ(b.Render(), (std::vector<std::string>{"O i1O", "i1R jR"}));
    const board::BoardArrays& board = b.session.Board();
    EXPECT_EQ(b.session.Scene().WorldPosition(board.Slots[2]), board.TilePositions[2]);
}

TEST(Gravity, SettledChainPutsItsBoosterRequestOnWhateverFillsItsLastCell) {
    SessionBoard b({"R G", "R G", "R G"}, RefillWith(ColorTileType::Color2, false));
    KeepSettledEvents(b);
    // Booster creation would take the request at once.
    b.session.Systems().Get<systems::BoosterCreationSystem>().enabled = false;
    const ecs::Entity chainEnd = b.EntityAt(0, 0);
    // The chain runs upwards and ends at (0, 0), the cell that is to receive the booster.
    b.Swipe({{0, 2}, {0, 1}, {0, 0}});
    b.session.RunFor(1.0);
    ecs::World& world = b.session.World();
    EXPECT_EQ(b.All<board::GravityFinishedEvent>().size(), 1u);
    const ecs::Entity refilled = b.EntityAt(0, 0);
    // The chain's last tile is gone and a new entity fills its cell, so the request cannot be tied
    // to the old entity.
    EXPECT_NE(refilled, chainEnd);
    const auto* request = world.TryGet<board::AddBoosterData>(refilled);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->MatchSize, 3);
    EXPECT_EQ(request->MatchDirection, board::MoveDirection::Vertical);
    // Once the request is placed, the input system's stored match is back to its default, so the
    // next settling does not ask again.
    EXPECT_TRUE(b.session.Input().IsDefaultBoosterData());
    EXPECT_EQ(b.All<board::AddBoosterData>().size(), 1u);
}

TEST(Gravity, PendingBoosterIsResolvedBeforeTheBoardCountsAsSettled) {
    SessionBoard b({"R R*h R", "G G G"}, RefillWith(ColorTileType::Color2, false));
    // Booster resolution would take the request at once.
    b.session.Systems().Get<systems::BoosterResolutionSystem>().enabled = false;
    b.Swipe({{0, 0}, {1, 0}, {2, 0}});
    b.session.RunFor(1.0);
    // As long as the swiped booster is unresolved, the board is not reported as settled, and the
    // match of 3 stays stored for the booster request that is due later.
    EXPECT_EQ(b.All<board::ResolveBoostersData>().size(), 1u);
    EXPECT_TRUE(b.All<board::GravityFinishedEvent>().empty());
    EXPECT_TRUE(b.All<board::AddBoosterData>().empty());
    EXPECT_EQ(b.session.Input().MatchSize(), 3);
}

TEST(Gravity, FallTimeIsDividedBySkipSpeed) {
    for (const float skip : {1.0f, 1.35f}) {
        SCOPED_TRACE(skip);
        SessionBoard b({"R", "R", "R"}, RefillWith(ColorTileType::Color2, false));
        KeepSettledEvents(b);
        b.session.skipSpeed = skip;
        b.Swipe({{0, 0}, {0, 1}, {0, 2}});
        b.session.RunFor(0.3);
        // At normal speed the board settles between 0.3 and 0.4 seconds. At 1.35 even 0.4 shrinks
        // to about 0.296, so the event is already there at 0.3.
        EXPECT_EQ(b.All<board::GravityFinishedEvent>().size(), skip > 1.0f ? 1u : 0u);
        b.session.RunFor(0.1);
        // Still one event in both runs: a board that has settled is not reported again.
        EXPECT_EQ(b.All<board::GravityFinishedEvent>().size(), 1u);
    }
}

TEST(Gravity, CollectibleReachingTheBottomIsCollectedAndTheColumnRefilled) {
    SessionBoard b({"$cupcake G", ". G"}, RefillWith(ColorTileType::Color2));
    AskForGravity(b);
    ASSERT_TRUE(b.session.RunUntilIdle());
    EXPECT_EQ(b.Render(), (std::vector<std::string>{"O G", "O G"}));
    const auto events = b.session.EventLog().TakeLines();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "CollectibleCollectedEvent Cupcake Position=2");
    EXPECT_FALSE(b.session.Input().Flags().IsCollectibleFalling());
}

}  // namespace
}  // namespace cf::test
