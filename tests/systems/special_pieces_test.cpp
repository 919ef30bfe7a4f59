#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/components.h"
#include "board/events.h"
#include "board/piece_views.h"
#include "board/tile_utils.h"
#include "platform/scene/components.h"
#include "systems/butterfly_resolution_system.h"
#include "systems/player_input_system.h"
#include "systems/plot_resolution_system.h"
#include "systems/session_board.h"
#include "systems/spawner_resolution_system.h"

namespace cf::systems {
namespace {

using board::GoalType;
using test::SessionBoard;
using test::SessionBoardOptions;

// SlotType and BlockerType keep their defaults; a test that counts one kind of cover or blocker
// sets it on the returned goal.
board::LevelGoalData Goal(GoalType type, int amount) {
    board::LevelGoalData goal;
    goal.Type = type;
    goal.Amount = amount;
    return goal;
}

// The other options keep their defaults, including the fixed seed 1, so random picks repeat from
// run to run.
SessionBoardOptions WithGoals(std::vector<board::LevelGoalData> goals) {
    SessionBoardOptions options;
    options.goals = std::move(goals);
    return options;
}

// Cells come back in index order, topmost row first. Tests rely on this to tell a butterfly that
// climbed from one that was added below it.
std::vector<std::pair<int, int>> ButterflyCells(SessionBoard& level) {
    const board::BoardArrays& board = level.session.Board();
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < board.CellCount(); ++i) {
        if (level.session.World().Has<board::ButterflyData>(
                board.TileEntities[static_cast<std::size_t>(i)])) {
            cells.emplace_back(board.X(i), board.Y(i));
        }
    }
    return cells;
}

// Butterflies take a random level colour when they are placed: only "f" is shown for them.
std::vector<std::string> Render(SessionBoard& level) {
    std::vector<std::string> rows = level.Render();
    for (std::string& row : rows) {
        // Drops the colour letter after each "f", so "fR fR G" becomes "f f G". The search resumes
        // one past the "f", where the text has already closed up.
        for (std::size_t at = row.find('f'); at != std::string::npos; at = row.find('f', at + 1)) {
            row.erase(at + 1, 1);
        }
    }
    return rows;
}

// The level object is shared with the session, so this reads the total as the systems count it
// down. The butterfly goal has to be the first one.
int ButterflyTotal(SessionBoard& level) {
    return level.level->Goals.at(0).Total;
}

TEST(Butterflies, EachClimbsOverThePlainTileAboveUnlessIceOrAPieceWithACounterIsThere) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::string> after;
        bool moving;
    };
    const std::vector<Case> cases = {
        {"a plain tile above", {"R G B", "Y fR G"}, {"R f B", "Y G G"}, true},
        {"over holes to the next cell",
         {"R G B", "Y h G", "Y fR G"},
         {"R f B", "Y h G", "Y G G"},
         true},
        {"ice above", {"R i1G B", "Y fR G"}, {"R i1G B", "Y f G"}, false},
        {"a basket above", {"R bG2 B", "Y fR G"}, {"R bG2 B", "Y f G"}, false},
        {"two climb", {"R G B", "fR fR G"}, {"f f B", "R G G"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The goal asks for just the butterflies on the board, so none joins them.
        int onBoard = 0;
        for (const std::string& row : c.rows) {
            onBoard += static_cast<int>(std::count(row.begin(), row.end(), 'f'));
        }
        SessionBoard level(c.rows, WithGoals({Goal(GoalType::CollectButterfly, onBoard)}));
        const int total = ButterflyTotal(level);
        level.Raise(board::ResolveButterflyEvent{});
        level.session.Frame();
        EXPECT_EQ(Render(level), c.after);
        EXPECT_EQ(level.session.Input().Flags().IsButterflyMoving(), c.moving);
        EXPECT_EQ(ButterflyTotal(level), total);
    }
}

TEST(Butterflies, AClimbMovesBothPiecesAndTheButterflyRestsWhenItArrives) {
    SessionBoard level({"R G B", "Y fR G"}, WithGoals({Goal(GoalType::CollectButterfly, 9)}));
    scene::Scene& scene = level.session.Scene();
    // Both objects are taken before the event, because the climb swaps their places in the board
    // arrays. On this board index 4 is cell (1, 1) and index 1 is cell (1, 0).
    const scene::ObjectId butterfly = level.session.Board().TileGos[4];
    const scene::ObjectId tile = level.session.Board().TileGos[1];
    const scene::Vec3 top = scene.WorldPosition(tile);
    const scene::Vec3 bottom = scene.WorldPosition(butterfly);
    level.Raise(board::ResolveButterflyEvent{});
    level.session.Frame();
    EXPECT_EQ(scene.GetComponent<scene::Animator>(butterfly)->GetInteger("state"), 1);

    // The positions below are compared exactly, so the run has to last beyond the end of the
    // climb.
    level.session.RunFor(0.55);
    EXPECT_EQ(scene.GetComponent<scene::Animator>(butterfly)->GetInteger("state"), 0);
    EXPECT_EQ(scene.WorldPosition(butterfly), top);
    EXPECT_EQ(scene.WorldPosition(tile), bottom);
    // The entity now stored at index 1 must also carry the matching coordinates, or the board
    // arrays and the entity data would disagree.
    const auto position =
        level.session.World().Get<board::TilePosition>(level.session.Board().TileEntities[1]);
    EXPECT_EQ(position.X, 1);
    EXPECT_EQ(position.Y, 0);
}

// Through the end-of-move check, as in play: the board that settles after the escape lets the
// special pieces rest, so the replacement is the only butterfly.
TEST(Butterflies, OneAtTheTopEscapesUncountedAndIsReplacedAtTheBottomAfterHalfASecond) {
    for (const auto& rows :
         std::vector<std::vector<std::string>>{{"R fG B", "Y R G", "B Y R"},     // in the top row
                                               {"h h B", "R fG G", "B Y R"}}) {  // below holes only
        SCOPED_TRACE(rows[0]);
        SessionBoard level(rows, WithGoals({Goal(GoalType::CollectButterfly, 9)}));
        const int total = ButterflyTotal(level);
        level.Raise(board::GravityFinishedEvent{});
        level.session.Frame();
        // After the first frame the butterfly has gone and its replacement has not come yet. No
        // destroyed event exists, so nothing is credited to the goal.
        EXPECT_TRUE(ButterflyCells(level).empty());
        EXPECT_EQ(level.session.World().Count<board::ButterflyDestroyedEvent>(), 0u);

        level.session.RunFor(0.5);
        ASSERT_EQ(ButterflyCells(level).size(), 1u);
        // Row 2 is the bottom row of both boards.
        EXPECT_EQ(ButterflyCells(level)[0].second, 2);
        EXPECT_TRUE(level.session.RunUntilIdle());
        EXPECT_EQ(ButterflyCells(level).size(), 1u);
        // The replacement is not charged to the total, and the amount stays at 9 because an escape
        // is not a collection.
        EXPECT_EQ(ButterflyTotal(level), total);
        EXPECT_EQ(level.session.Goals().GetGoalWidgets()[0]->GetLevelGoal().Amount(), 9);
    }
}

// With a goal of 4, the butterfly on the board leaves a total of 3, and the one that joins lowers
// it to 2. With a goal of 1 the total is already 0, so none joins.
TEST(Butterflies, ALastButterflyIsJoinedByANewOneWhileTheGoalNeedsMore) {
    struct Case {
        const char* name;
        int goalAmount;  // the board's butterfly is counted against it at the build
        std::size_t butterflies;
    };
    const std::vector<Case> cases = {
        {"Total 3 left", 4, 2},
        {"Total used up", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionBoard level({"R G B", "Y fR G", "B Y R"},
                           WithGoals({Goal(GoalType::CollectButterfly, c.goalAmount)}));
        const int total = ButterflyTotal(level);
        ASSERT_EQ(total, c.goalAmount - 1);
        level.Raise(board::ResolveButterflyEvent{});
        level.session.Frame();
        const auto cells = ButterflyCells(level);
        ASSERT_EQ(cells.size(), c.butterflies);
        if (c.butterflies == 2) {
            // The climber is in the top row and therefore listed first, which makes the second
            // entry the newcomer in the bottom row.
            EXPECT_EQ(cells[1].second, 2);
            EXPECT_EQ(ButterflyTotal(level), total - 1);
        }
    }
}

TEST(Butterflies, AButterflyWithoutAGoalNeverBringsANewOne) {
    SessionBoard level({"R G B", "Y fR G", "B Y R"});
    // This board has no butterfly goal, only the placeholder goal. Enabling the system by hand
    // makes sure the result does not come merely from a system that was switched off.
    level.session.Systems().Get<ButterflyResolutionSystem>().enabled = true;
    level.Raise(board::ResolveButterflyEvent{});
    level.session.Frame();
    EXPECT_EQ(ButterflyCells(level).size(), 1u);
}

// The defaulted comparison lets a test check both counts in one expectation; the initialisers in
// the tables give plots first, then roots.
struct Covers {
    int plots = 0;
    int roots = 0;
    friend bool operator==(const Covers&, const Covers&) = default;
};

Covers CountCovers(SessionBoard& level) {
    Covers covers;
    // Entries without a Slot component are skipped, and slots of other types add to neither count.
    for (const scene::ObjectId cover : level.session.Board().Slots) {
        if (const auto* slot = level.session.Scene().GetComponent<board::Slot>(cover)) {
            covers.plots += slot->Type == board::SlotType::Plot;
            covers.roots += slot->Type == board::SlotType::Root;
        }
    }
    return covers;
}

// What happened to the covers since the last request decides whether they spread now.
TEST(Plots, CoversSpreadOnlyOnAMoveThatLeftThemAllAsTheyWere) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // board as its argument.
        void (*move)(SessionBoard&);
        Covers after;
    };
    const std::vector<Case> cases = {
        {"a plot cleared",
         {"pR pG B", "Y R G"},
         [](SessionBoard& l) {
             // Removes the cover of the first cell, so one of the two plots is left. A spread on
             // this move would show up as an extra cover.
             board::TileUtils::DestroySlot(l.session.Context(), l.session.Board(),
                                           l.session.Board().Slots[0]);
         },
         {1, 0}},
        {"a root hit back into a plot",
         {"xR G B", "Y R G"},
         [](SessionBoard& l) {
             // The number of covers stays at one and only the kind changes, so this case fails if
             // the comparison looks at the total alone.
             board::TileUtils::RootToPlot(l.session.Context(), l.session.Board(), 0);
         },
         {1, 0}},
        {"only a root, on a quiet move: a plot grows",
         {"xR G B", "Y R G"},
         [](SessionBoard&) {},
         {1, 1}},
        {"a plot with no free neighbour hardens", {"pR #s", "#s #s"}, [](SessionBoard&) {}, {0, 1}},
        {"no free neighbour and no plot", {"xR #s", "i1G #s"}, [](SessionBoard&) {}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board::LevelGoalData plots = Goal(GoalType::CollectSlots, 5);
        plots.SlotType = board::SlotType::Plot;
        SessionBoard level(c.rows, WithGoals({plots}));
        // The change is made after the build and before the request, so the system sees it as
        // something that happened during the move.
        c.move(level);
        level.Raise(board::ResolvePlotEvent{});
        level.session.Frame();
        EXPECT_EQ(CountCovers(level), c.after);
    }
}

TEST(Plots, AGrownPlotRaisesThePlotGoalAndAHardenedOnePinsItsTile) {
    board::LevelGoalData plots = Goal(GoalType::CollectSlots, 5);
    plots.SlotType = board::SlotType::Plot;
    SessionBoard grows({"xR G B", "Y R G"}, WithGoals({plots}));
    grows.Raise(board::ResolvePlotEvent{});
    grows.session.Frame();
    EXPECT_EQ(grows.session.Goals().GetGoalWidgets()[0]->GetLevelGoal().Amount(), 6);
    // The root is at cell 0 on a board three wide, so the free neighbours are cell 3 below it and
    // cell 1 to its right, in that order.
    EXPECT_EQ(grows.session.Systems().Get<PlotResolutionSystem>().listNeighbours,
              (std::vector<int>{3, 1}));

    SessionBoard hardens({"pR #s", "#s #s"});
    hardens.Raise(board::ResolvePlotEvent{});
    hardens.session.Frame();
    // The plot turns from p to x and its tile gains the unmovable mark. The blockers show that
    // mark too, although the drawing leaves it out.
    EXPECT_EQ(hardens.Render(), (std::vector<std::string>{"xR! #s!", "#s! #s!"}));
}

// Over many quiet moves a lone plot with room grows about as often as it hardens.
TEST(Plots, ALonePlotGrowsOrHardensWithEvenOdds) {
    int grew = 0;
    constexpr int kTrials = 60;
    // Each trial builds a new board, and its constructor reseeds the generator, so trials do not
    // affect one another and the same seeds give the same tally on each run.
    for (int seed = 0; seed < kTrials; ++seed) {
        SessionBoardOptions options;
        options.seed = static_cast<std::uint64_t>(seed);
        SessionBoard level({"R pG B", "Y R G"}, options);
        level.Raise(board::ResolvePlotEvent{});
        level.session.Frame();
        // Two plots and no root mean that the plot grew; any other outcome adds nothing.
        grew += CountCovers(level) == Covers{2, 0};
    }
    // With 60 trials the accepted range is 16 to 44, wide enough for the spread of a fair coin but
    // not for a choice that nearly always falls one way.
    EXPECT_GT(grew, kTrials / 4);
    EXPECT_LT(grew, kTrials * 3 / 4);
}

// Asks the system for its own count instead of counting "#p" in the rendered rows.
int Spawners(SessionBoard& level) {
    return level.session.Systems().Get<SpawnerResolutionSystem>().SetSpawnerList();
}

TEST(Spawners, SpreadOntoAFreeNeighbourOnlyOnAMoveThatChangedNoSpawnerOrVase) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        void (*move)(SessionBoard&);
        std::vector<std::string> after;
    };
    const auto quiet = [](SessionBoard&) {};
    // The expected rows carry "!" on the "#s" pieces because rendering prints the unmovable mark
    // even where the drawing omits it.
    const std::vector<Case> cases = {
        {"into an empty cell", {"#p .", "#s #s"}, quiet, {"#p #p", "#s! #s!"}},
        {"only blockers and covered tiles around",
         {"#p #g", "i1R #s"},
         quiet,
         {"#p #g", "i1R #s!"}},
        {"a honey vase broken on the move",
         {"#p #s #v", "#s #s #s"},
         [](SessionBoard& l) {
             // The broken vase at cell 2 becomes a spawner itself, which is why the expected row
             // has "#p" at both ends.
             board::TileUtils::DestroyBlocker(l.session.Context(), l.session.Board(), 2);
         },
         {"#p #s! #p", "#s! #s! #s!"}},
        {"a spawner cleared as a vase became one",
         {"#p #s #v", "#s #s R"},
         [](SessionBoard& l) {
             // One spawner goes and another appears, so there is one before and one after. The
             // plain tile at cell 5, right below the new spawner, must stay, which shows that an
             // equal count is not taken for a quiet move.
             board::TileUtils::DestroyBlocker(l.session.Context(), l.session.Board(), 0);
             board::TileUtils::DestroyBlocker(l.session.Context(), l.session.Board(), 2);
         },
         {". #s! #p", "#s! #s! R"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionBoard level(c.rows);
        c.move(level);
        level.Raise(board::ResolveSpawnerEvent{});
        level.session.Frame();
        EXPECT_EQ(level.Render(), c.after);
    }
}

TEST(Spawners, ASpreadReplacesAPlainTileAndRaisesTheSpawnerGoal) {
    board::LevelGoalData spawners = Goal(GoalType::CollectBlockers, 2);
    // The goal must name the spawner kind for the spread to raise it, here from 2 to 3.
    spawners.BlockerType = board::BlockerType::Spawner;
    SessionBoard level({"#p R", "#s jG"}, WithGoals({spawners}));
    level.Raise(board::ResolveSpawnerEvent{});
    level.session.Frame();
    EXPECT_EQ(level.Render(), (std::vector<std::string>{"#p #p", "#s! jG"}));
    EXPECT_EQ(level.session.Goals().GetGoalWidgets()[0]->GetLevelGoal().Amount(), 3);

    // Its own spread counts for the next move's comparison: the spawners spread again.
    level.Raise(board::ResolveSpawnerEvent{});
    level.session.Frame();
    EXPECT_EQ(Spawners(level), 2);
}

}  // namespace
}  // namespace cf::systems
