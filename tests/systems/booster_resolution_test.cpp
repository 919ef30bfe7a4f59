#include "systems/booster_resolution_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/components.h"
#include "board/events.h"
#include "board/tile_view.h"
#include "systems/booster_creation_system.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/session_board.h"

namespace cf::test {
namespace {

using board::BoosterType;
using board::ColorTileType;
using systems::BoosterResolutionSystem;
using Cells = std::vector<int>;

// Refills come in purple, so whole boards can be compared after the falls.
// Keeps the level from being won when the board settles, so the move ends as usual.
board::LevelGoalData UnreachableGoal() {
    board::LevelGoalData goal;
    goal.Type = board::GoalType::CollectTiles;
    goal.ColorTileType = ColorTileType::Color2;
    goal.Amount = 999;
    return goal;
}

SessionBoardOptions PurpleRefill() {
    SessionBoardOptions options;
    options.availableColors = {ColorTileType::Color6};
    options.goals = {UnreachableGoal()};
    return options;
}

// Steps frames until the board is idle and returns the area of each blast, in order.
std::vector<Cells> RecordBlasts(SessionBoard& b, double maxSeconds = 30.0) {
    BoosterResolutionSystem& boosters = b.session.BoosterResolution();
    std::vector<Cells> blasts;
    bool waiting = boosters.IsApplyingGravity();
    const double end = b.session.Time() + maxSeconds;
    while (!b.session.IsIdle() && b.session.Time() < end) {
        b.session.Frame();
        if (boosters.IsApplyingGravity() && !waiting) {
            blasts.push_back(boosters.Indexes());
        }
        waiting = boosters.IsApplyingGravity();
    }
    EXPECT_TRUE(b.session.IsIdle());
    return blasts;
}

int CountSpecialTiles(const std::vector<board::ResultEvent>& events) {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const auto& event) {
        const auto* tile = std::get_if<board::TileDestroyedEvent>(&event);
        return tile != nullptr && tile->Special;
    }));
}

void SetOff(SessionBoard& b, int x, int y) {
    ecs::World& world = b.session.World();
    world.Add(b.EntityAt(x, y), board::PendingBoosterData{});
    world.Add(world.Create(), board::ResolveBoostersData{});
}

TEST(BoosterResolution, CaughtBoosterIsMarkedAndGoesOffAfterTheFall) {
    SessionBoard b({"G B G B G", "B G B G B", "G B G B G", "R R*c R G B*h"}, PurpleRefill());
    const ecs::Entity horizontal = b.EntityAt(4, 3);
    b.Swipe({{0, 3}, {1, 3}, {2, 3}});
    const std::vector<Cells> blasts = RecordBlasts(b);

    // The cross clears its row and column but leaves the horizontal booster standing, marked;
    // that one then clears the row it lies in once the board has fallen.
    ASSERT_EQ(blasts.size(), 2u);
    EXPECT_EQ(blasts[0], (Cells{15, 16, 17, 18, 19, 1, 6, 11}));
    EXPECT_EQ(blasts[1], (Cells{15, 16, 17, 18, 19}));
    EXPECT_FALSE(b.session.World().IsAlive(horizontal));
    // Row and column less the marked booster, then the whole row with it.
    EXPECT_EQ(CountSpecialTiles(b.session.EventLog().Events()), 7 + 5);
    EXPECT_FALSE(b.session.Input().Flags().IsBoosterExploding());
    EXPECT_FALSE(b.session.Input().Flags().IsBoosterChainResolving());
}

TEST(BoosterResolution, StackedTileGoesOffOncePerBoosterNewestFirst) {
    SessionBoard b({"G B G", "B G B", "R R*h*v R"}, PurpleRefill());
    const ecs::Entity stacked = b.EntityAt(1, 2);
    b.Swipe({{0, 2}, {1, 2}, {2, 2}});
    BoosterResolutionSystem& boosters = b.session.BoosterResolution();
    while (!boosters.IsApplyingGravity()) {
        b.session.Frame();
    }
    // The vertical went off; the tile stays and shows the older booster.
    EXPECT_EQ(boosters.Indexes(), (Cells{1, 4, 7}));
    ecs::World& world = b.session.World();
    ASSERT_TRUE(world.IsAlive(stacked));
    EXPECT_EQ(world.Get<board::BoosterData>(stacked).Type, BoosterType::Horizontal);
    EXPECT_TRUE(world.Has<board::PendingBoosterData>(stacked));
    EXPECT_EQ(b.session.Scene().GetComponent<board::Tile>(b.ObjectAt(1, 2))->GetBoosterList(),
              std::vector<BoosterType>{BoosterType::Horizontal});

    const std::vector<Cells> rest = RecordBlasts(b);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0], (Cells{6, 7, 8}));
    EXPECT_FALSE(world.IsAlive(stacked));
}

TEST(BoosterResolution, ChainBoostersGoOffInSelectionOrder) {
    struct Case {
        std::vector<std::pair<int, int>> swipe;
        std::vector<Cells> blasts;
    };
    const Case cases[] = {
        {{{2, 2}, {1, 2}, {0, 2}}, {{6, 7, 8}, {0, 3, 6}}},
        {{{0, 2}, {1, 2}, {2, 2}}, {{0, 3, 6}, {6, 7, 8}}},
    };
    for (const Case& c : cases) {
        SessionBoard b({"G B G", "B G B", "R*v R R*h"}, PurpleRefill());
        b.Swipe(c.swipe);
        EXPECT_EQ(RecordBlasts(b), c.blasts) << "swipe from " << c.swipe[0].first;
    }
}

TEST(BoosterResolution, WaitBeforeGravityCountsFromTheIdleFrameAndFollowsSkipSpeed) {
    struct Case {
        const char* what;
        std::string row;
        float skipSpeed;
        int idleFrames;
    };
    const Case cases[] = {
        {"plain blast", "R*h B G", 1.0f, 0},
        {"blast that marks another booster", "R*h B*v G", 1.0f, 1},
        {"fast award", "R*h B G", 1.35f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionBoard b({"G B G", c.row}, PurpleRefill());
        b.session.skipSpeed = c.skipSpeed;
        SetOff(b, 0, 1);
        b.session.Frame();
        ASSERT_TRUE(b.session.BoosterResolution().IsApplyingGravity());
        EXPECT_EQ(b.session.Input().Flags().IsBoosterChainResolving(), c.idleFrames == 1);

        const double blastAt = b.session.Time();
        int frames = 0;
        while (b.All<board::ApplyGravityData>().empty()) {
            b.session.Frame();
            ++frames;
            if (frames == 1) {
                EXPECT_FALSE(b.session.Input().Flags().IsBoosterChainResolving());
            }
        }
        // The gravity request comes in the first frame whose time reaches the wait, counted
        // from the end of the idle frame.
        const double dt = 1.0 / 60.0;
        const double wait = 0.35 / c.skipSpeed;
        const double waited = b.session.Time() - blastAt - c.idleFrames * dt;
        EXPECT_GE(waited, wait - 1e-4);
        EXPECT_LT(waited, wait + dt);
    }
}

TEST(BoosterResolution, FinishedTimeBombBecomesABombAndCountsWhenItGoesOff) {
    SessionBoard b({"G B G B", "B G B G", "R*h tY1 G B"}, PurpleRefill());
    SetOff(b, 0, 2);
    b.session.RunUntilIdle();
    const std::vector<std::string> events = b.session.EventLog().TakeLines();
    // The line hits the time bomb, which makes no event: its counter ran out and it became a
    // bomb. After the fall that bomb clears the block around it and counts as a time bomb.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "TileDestroyedEvent Color1 Special=true Position=8",
                          "TileDestroyedEvent Color4 Special=true Position=10",
                          "TileDestroyedEvent Color5 Special=true Position=11",
                          "TileDestroyedEvent Color4 Special=true Position=4",
                          "TileDestroyedEvent Color5 Special=true Position=8",
                          "TileDestroyedEvent Color4 Special=true Position=5",
                          "TimeBombDestroyEvent Color3 Position=9",
                          "TileDestroyedEvent Color4 Special=true Position=6",
                          "TileDestroyedEvent Color5 Special=true Position=10",
                      }));
}

TEST(BoosterCreation, ChainLengthPicksTheBoosterOnItsLastCell) {
    struct Case {
        int length;
        const char* top;  // what lies above the chain's last cell
        std::vector<BoosterType> expected;
    };
    // A row of G above a row of R, the chain running along the R from the left.
    const Case cases[] = {
        {4, "G", {}},
        {5, "G", {BoosterType::DiagonalLeft}},
        {6, "G", {BoosterType::Horizontal}},
        {7, "G", {BoosterType::Cross}},
        {8, "G", {BoosterType::X}},
        {9, "G", {BoosterType::X}},
        {10, "G", {BoosterType::Star}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " under " + c.top);
        std::string top;
        std::string bottom;
        for (int x = 0; x < 10; ++x) {
            top += (x ? " " : "") + std::string(x == c.length - 1 ? c.top : "G");
            bottom += (x ? " " : "") + std::string(x < c.length ? "R" : "B");
        }
        SessionBoard b({top, bottom}, PurpleRefill());
        std::vector<std::pair<int, int>> chain;
        for (int x = 0; x < c.length; ++x) {
            chain.emplace_back(x, 1);
        }
        b.Swipe(chain);
        ASSERT_TRUE(b.session.RunUntilIdle());
        const auto boosters = b.All<board::BoosterData>();
        std::vector<BoosterType> made;
        for (const auto& booster : boosters) {
            made.push_back(booster.Type);
        }
        EXPECT_EQ(made, c.expected);
        if (!c.expected.empty()) {
            EXPECT_TRUE(b.session.World().Has<board::BoosterData>(b.EntityAt(c.length - 1, 1)));
        }
        EXPECT_TRUE(b.All<board::AddBoosterData>().empty());
    }
}

TEST(BoosterCreation, NoBoosterWhenABlockerOrCollectibleFellIntoTheLastCell) {
    // The chain ends at (4, 1) above a stone: what lay above that cell falls into it. The waffle
    // survives the chain's knock with one layer left; the egg is not at the bottom.
    for (const char* above : {"#w2", "$egg"}) {
        SCOPED_TRACE(above);
        SessionBoard b({std::string("G G G G ") + above, "G G G G R", "R R R R #s"},
                       PurpleRefill());
        b.Swipe({{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 1}});
        ASSERT_TRUE(b.session.RunUntilIdle());
        EXPECT_TRUE(b.All<board::BoosterData>().empty());
        EXPECT_TRUE(b.All<board::AddBoosterData>().empty());
        EXPECT_FALSE(b.session.World().Has<board::TileData>(b.EntityAt(4, 1)));
    }
}

}  // namespace
}  // namespace cf::test
