/*
 * Runs whole sessions to check that destroyed pieces lower their goals and send a copy flying to
 * the goal's icon. A test raises events into the session's world, and one frame lets the tracking
 * systems consume them, update the goal widgets and take copies from the piece pools. The copies
 * are then found by searching the pools, and running the session for part or all of the flight
 * time shows where they are or that they have gone back. Counting happens at once, not on landing,
 * so counts are checked right after the frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/events.h"
#include "board/tile_pools.h"
#include "systems/goal_trackers.h"
#include "systems/session_board.h"

namespace cf::systems {
namespace {

using board::ColorTileType;
using board::GoalType;
using test::SessionBoard;
using test::SessionBoardOptions;

// Three by three, with cells numbered row by row, so cell 4 in the events below is the middle one.
const std::vector<std::string> kBoard = {"R G B", "Y R G", "B Y R"};

// The colour defaults to Color1, the colour most tile events here carry, so goals for it need not
// name one.
board::LevelGoalData Goal(GoalType type, int amount, ColorTileType color = ColorTileType::Color1) {
    board::LevelGoalData goal;
    goal.Type = type;
    goal.ColorTileType = color;
    goal.Amount = amount;
    return goal;
}

SessionBoardOptions WithGoals(std::vector<board::LevelGoalData> goals) {
    SessionBoardOptions options;
    options.goals = std::move(goals);
    return options;
}

// Pooled pieces that are out of their pool but not on the board: copies in flight.
std::vector<scene::ObjectId> CopiesInFlight(SessionBoard& level, const board::PoolList& pools,
                                            int entry) {
    scene::Scene& scene = level.session.Scene();
    const auto& onBoard = level.session.Board().TileGos;
    std::vector<scene::ObjectId> copies;
    // Pieces on the board and copies in flight are both active children of the pool's root, so
    // being active is not enough to tell them apart. Whatever the board lists in TileGos is left
    // out.
    for (const scene::ObjectId child : scene.Children(pools.At(entry).Root())) {
        if (scene.ActiveSelf(child) &&
            std::find(onBoard.begin(), onBoard.end(), child) == onBoard.end()) {
            copies.push_back(child);
        }
    }
    return copies;
}

// The colour's enum value is also its index in the list of colour pools.
std::vector<scene::ObjectId> TileCopies(SessionBoard& level, ColorTileType color) {
    return CopiesInFlight(level, level.session.GetTilePools().colorTilePools,
                          static_cast<int>(color));
}

int Remaining(SessionBoard& level, int goal) {
    return level.session.Goals()
        .GetGoalWidgets()
        .at(static_cast<std::size_t>(goal))
        ->GetLevelGoal()
        .Amount();
}

TEST(GoalTracking, OnlyTilesAGoalStillNeedsFlyAndTheCountStopsAtZero) {
    SessionBoard level(kBoard, WithGoals({Goal(GoalType::CollectTiles, 3)}));
    // Five events arrive in one frame for a goal of 3. Each launch has to take the earlier ones
    // into account, or five copies would fly.
    for (int i = 0; i < 5; ++i) {
        level.Raise(board::TileDestroyedEvent{ColorTileType::Color1, false, 4});
    }
    level.session.Frame();
    EXPECT_EQ(TileCopies(level, ColorTileType::Color1).size(), 3u);
    EXPECT_EQ(Remaining(level, 0), 0);
    // The two events that no goal needed are consumed as well; left behind, they would be handled
    // again in the next frame.
    EXPECT_EQ(level.session.World().Count<board::TileDestroyedEvent>(), 0u);

    // A little more than one flight, so that all three copies have landed and are out of sight.
    level.session.RunFor(GoalTrackingSystem::kFlightSeconds + 0.05);
    EXPECT_TRUE(TileCopies(level, ColorTileType::Color1).empty());
}

TEST(GoalTracking, OfTwoGoalsForOneColourTheFirstUnfinishedGetsTheCopyAndBothCount) {
    SessionBoard level(
        kBoard, WithGoals({Goal(GoalType::CollectTiles, 2), Goal(GoalType::CollectTiles, 5)}));
    GoalsWidget& goals = level.session.Goals();
    // Both icon positions are needed to tell below which goal each copy was sent to.
    const scene::Vec3 first = goals.IconWorldPosition(*goals.GetGoalWidgets()[0]);
    const scene::Vec3 second = goals.IconWorldPosition(*goals.GetGoalWidgets()[1]);
    for (int i = 0; i < 3; ++i) {
        level.Raise(board::TileDestroyedEvent{ColorTileType::Color1, false, 4});
    }
    level.session.Frame();
    // Three events lower both goals: 2 stops at 0 and 5 goes to 2. The first two copies go to the
    // first goal; by the third that goal is finished, so the copy goes to the second.
    EXPECT_EQ(Remaining(level, 0), 0);
    EXPECT_EQ(Remaining(level, 1), 2);

    // Just before landing, each copy is next to the icon it flies to.
    level.session.RunFor(GoalTrackingSystem::kFlightSeconds - 0.05);
    int nearFirst = 0;
    int nearSecond = 0;
    for (const scene::ObjectId copy : TileCopies(level, ColorTileType::Color1)) {
        const scene::Vec3 at = level.session.Scene().WorldPosition(copy);
        // The comparison adds 1 or 0, so each sum is the number of copies close to that icon.
        nearFirst += Length(at - first) < 0.3f;
        nearSecond += Length(at - second) < 0.3f;
    }
    EXPECT_EQ(nearFirst, 2);
    EXPECT_EQ(nearSecond, 1);
}

TEST(GoalTracking, EventsOfOtherKindsCountForTheirGoalsWithCopiesOfTheirOwn) {
    board::LevelGoalData grass = Goal(GoalType::CollectBlockers, 2);
    grass.BlockerType = board::BlockerType::Grass;
    SessionBoard level(kBoard, WithGoals({Goal(GoalType::CollectBasket, 2), grass}));
    // Only the basket has a goal waiting for it. The stone does not match the grass goal and no
    // goal asks for jelly.
    level.Raise(board::BasketDestroyEvent{ColorTileType::Color4, 0});
    level.Raise(board::BlockerDestroyedEvent{board::BlockerType::Stone, 1});
    level.Raise(board::SlotDestroyedEvent{board::SlotType::Jelly, 2});
    level.session.Frame();

    const board::TilePools& pools = level.session.GetTilePools();
    EXPECT_EQ(Remaining(level, 0), 1);
    EXPECT_EQ(Remaining(level, 1), 2);
    // The basket goal takes any colour, but the copy comes from the pool of the colour that was
    // destroyed.
    EXPECT_EQ(
        CopiesInFlight(level, pools.basketPools, static_cast<int>(ColorTileType::Color4)).size(),
        1u);
    EXPECT_TRUE(
        CopiesInFlight(level, pools.blockerPools, static_cast<int>(board::BlockerType::Stone))
            .empty());
    EXPECT_TRUE(
        CopiesInFlight(level, pools.slotPools, static_cast<int>(board::SlotType::Jelly)).empty());
    // Events that match no goal are removed too, so they cannot pile up in the world.
    EXPECT_EQ(level.session.World().Count<board::BlockerDestroyedEvent>(), 0u);
    EXPECT_EQ(level.session.World().Count<board::SlotDestroyedEvent>(), 0u);
}

TEST(GoalTracking, ARandomTileGoalCountsButReceivesNoCopy) {
    board::LevelGoalData random = Goal(GoalType::CollectRandomTiles, 3);
    random.RandomColorTileType = board::RandomColorTileType::RandomColor1;
    SessionBoard level(kBoard, WithGoals({random}));
    // The widget is asked for the colour because this test does not fix which one the random entry
    // stands for.
    const ColorTileType color = level.session.Goals().GetGoalWidgets()[0]->ResolvedColor();
    level.Raise(board::TileDestroyedEvent{color, false, 4});
    level.session.Frame();
    EXPECT_EQ(Remaining(level, 0), 2);
    EXPECT_TRUE(TileCopies(level, color).empty());
}

// A flight bulges to the side its control points lie on: the first steps of the path go that way
// along x, relative to where the icon lies.
TEST(GoalTracking, SuccessiveFlightsBulgeToAlternateSides) {
    // An amount of 9 keeps the goal unfinished through all three flights, so each event launches a
    // copy.
    SessionBoard level(kBoard, WithGoals({Goal(GoalType::CollectTiles, 9)}));
    auto& tracker = level.session.Systems().Get<CollectTilesGoalTrackingSystem>();
    GoalsWidget& goals = level.session.Goals();
    const int cell = level.session.Board().Index(2, 2);
    const scene::Vec3 start = level.session.Board().TilePositions[static_cast<std::size_t>(cell)];
    const float towardsIcon = goals.IconWorldPosition(*goals.GetGoalWidgets()[0]).x - start.x;
    // The side is judged by comparing signs, which would mean nothing if the icon lay straight
    // above or below the cell.
    ASSERT_NE(towardsIcon, 0.0f);

    std::vector<int> sides;
    std::vector<int> dirs;
    for (int flight = 0; flight < 3; ++flight) {
        level.Raise(board::TileDestroyedEvent{ColorTileType::Color1, false, cell});
        level.session.Frame();
        // Early in the flight the sideways bulge still decides the direction; later the pull
        // towards the icon would hide it.
        level.session.RunFor(0.05);
        const auto copies = TileCopies(level, ColorTileType::Color1);
        ASSERT_EQ(copies.size(), 1u);
        const float dx = level.session.Scene().WorldPosition(copies[0]).x - start.x;
        // 1 means the copy set off towards the icon's side and -1 away from it, the same signs the
        // tracker's direction uses.
        sides.push_back((dx > 0) == (towardsIcon > 0) ? 1 : -1);
        dirs.push_back(tracker.RandomDir());
        // Lets this copy land, so that the next round finds exactly one in flight.
        level.session.RunFor(1.0);
    }
    EXPECT_EQ(dirs, (std::vector<int>{-1, 1, -1}));
    EXPECT_EQ(sides, (std::vector<int>{-1, 1, -1}));
}

}  // namespace
}  // namespace cf::systems
