#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/events.h"
#include "systems/player_input_system.h"
#include "systems/reroll_tiles_system.h"
#include "systems/session_board.h"
#include "systems/skip_end_game_system.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace cf::systems {
namespace {

using board::ColorTileType;
using board::GoalType;
using test::SessionBoard;
using test::SessionBoardOptions;

board::LevelGoalData RedTiles(int amount) {
    board::LevelGoalData goal;
    goal.Type = GoalType::CollectTiles;
    goal.ColorTileType = ColorTileType::Color1;
    goal.Amount = amount;
    return goal;
}

// kRedRow offers a chain of three reds, so after the single move a goal of 3 is met and a goal of
// 6 is still open.
SessionBoardOptions OneMoveFor(int redTiles) {
    SessionBoardOptions options;
    options.moves = 1;
    options.goals = {RedTiles(redTiles)};
    return options;
}

// Without the reshuffle its request stays for the test to see.
void KeepStuckBoardRequests(SessionBoard& level) {
    // This has to happen before the frame under test, or the request could be used up before it is
    // counted.
    level.session.Systems().Get<RerollTilesSystem>().enabled = false;
}

const std::vector<std::string> kRedRow = {"R R R G", "G B Y B", "Y G B Y"};

// The same swipe uses up the last move and meets the goal. The win takes precedence: the popup
// list holds WinPopup alone, with no out-of-moves popup beside it.
TEST(EndOfLevel, ALastMoveThatMeetsTheGoalsWins) {
    SessionBoard level(kRedRow, OneMoveFor(3));
    level.Swipe({{0, 0}, {1, 0}, {2, 0}});
    ASSERT_TRUE(level.session.RunUntilIdle());
    EXPECT_EQ(level.session.Moves().NumRemainingMoves(), 0);
    EXPECT_EQ(level.session.Outcome(), PlayState::Won);
    EXPECT_EQ(level.session.OpenedPopups(), std::vector<std::string>{"WinPopup"});
}

TEST(EndOfLevel, RunningOutOfMovesWithAGoalOpenIsHandledOnce) {
    SessionBoard level(kRedRow, OneMoveFor(6));
    level.Swipe({{0, 0}, {1, 0}, {2, 0}});
    ASSERT_TRUE(level.session.RunUntilIdle());
    EXPECT_EQ(level.session.Outcome(), PlayState::Lost);
    // Later settled boards ask again; the screen has handled it already.
    for (int i = 0; i < 2; ++i) {
        // The whole popup list is compared below, so handling the loss a second time would show up
        // as an extra entry.
        level.Raise(board::GravityFinishedEvent{});
        level.session.RunFor(1.0);
    }
    EXPECT_EQ(level.session.OpenedPopups(), std::vector<std::string>{"OutOfMovesPopup"});
}

TEST(EndOfLevel, AMoveWithMovesLeftEndsWithTheStuckBoardCheck) {
    SessionBoardOptions options;
    options.goals = {RedTiles(6)};
    SessionBoard level(kRedRow, options);
    KeepStuckBoardRequests(level);
    // Raising the event directly stands in for a board that has just settled, so one frame is
    // enough and no move is spent.
    level.Raise(board::GravityFinishedEvent{});
    level.session.Frame();
    EXPECT_EQ(level.session.Outcome(), PlayState::Playing);
    EXPECT_EQ(level.session.World().Count<board::GravityFinishedEvent>(), 0u);
    // The request is made even though the three reds can still be chained, so it asks for a check
    // and does not mean that the board is stuck.
    EXPECT_EQ(level.session.World().Count<board::ResolveRerollEvent>(), 1u);
}

// The butterfly at (1, 1) climbs when its system is asked to act; the board that settles after
// an escape skips the special pieces for that move.
TEST(EndOfLevel, TheBoardAfterAnEscapeSkipsTheSpecialPiecesAndStillGetsTheStuckBoardCheck) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool escapeBefore;
        bool climbs;
        bool topMovingAfter;
        std::size_t rerolls;
    };
    const std::vector<Case> cases = {
        {"after an escape", {"R G B", "Y fR G", "B Y R"}, true, false, false, 1},
        {"an ordinary move", {"R G B", "Y fR G", "B Y R"}, false, true, false, 1},
        {"a butterfly about to escape", {"R fG B", "Y R G", "B Y R"}, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionBoardOptions options;
        board::LevelGoalData butterflies;
        butterflies.Type = GoalType::CollectButterfly;
        butterflies.Amount = 4;
        options.goals = {butterflies};
        SessionBoard level(c.rows, options);
        KeepStuckBoardRequests(level);
        PlayerInputSystem& input = level.session.Input();
        input.Flags().SetButterflyTopMoving(c.escapeBefore);

        level.Raise(board::GravityFinishedEvent{});
        level.session.Frame();
        EXPECT_EQ(input.Flags().IsButterflyMoving(), c.climbs);
        EXPECT_EQ(input.Flags().IsButterflyTopMoving(), c.topMovingAfter);
        EXPECT_EQ(level.session.World().Count<board::ResolveRerollEvent>(), c.rerolls);
    }
}

TEST(EndOfLevel, SeveralSettledBoardsDuringTheAwardAdvanceItOnce) {
    SessionBoard level(kRedRow, OneMoveFor(3));
    // With the award running, a settled board advances the award and leads to neither a
    // stuck-board request nor a win or loss.
    level.session.playingEndGameSequence = true;
    for (int i = 0; i < 3; ++i) {
        level.Raise(board::GravityFinishedEvent{});
    }
    // All three events are waiting when this frame starts; it consumes them together and counts a
    // single step.
    level.session.Frame();
    EXPECT_EQ(level.session.EndGameSteps(), 1);
    EXPECT_EQ(level.session.World().Count<board::GravityFinishedEvent>(), 0u);
    EXPECT_EQ(level.session.World().Count<board::ResolveRerollEvent>(), 0u);
    EXPECT_EQ(level.session.Outcome(), PlayState::Playing);
}

TEST(EndOfLevel, APressDuringTheAwardHurriesItAndLeavesTheSkipRequest) {
    struct Case {
        const char* name;
        bool request;
        bool press;
        bool skipped;
    };
    const std::vector<Case> cases = {
        {"a press while the skip overlay shows", true, true, true},
        {"no press", true, false, false},
        {"a press with no skip request", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionBoard level(kRedRow);
        level.session.Systems().Get<SkipEndGameSystem>().enabled = true;
        if (c.request) {
            level.Raise(board::SkipEndGameEvent{});
        }
        // Both flags are set for a press that begins in this very frame.
        input::PointerState pointer;
        pointer.wentDown = c.press;
        pointer.held = c.press;
        level.session.Frame(pointer);
        EXPECT_EQ(level.session.GetSkipEndGame(), c.skipped);
        // Waits are divided by this speed, so at 1.35 a wait of 0.35 seconds lasts about 0.26.
        EXPECT_FLOAT_EQ(level.session.SkipSpeed(), c.skipped ? 1.35f : 1.0f);
        // The request is read but not removed, so its count is the same with or without a press.
        EXPECT_EQ(level.session.World().Count<board::SkipEndGameEvent>(), c.request ? 1u : 0u);
    }
}

TEST(EndOfLevel, RestartPlaysTheLevelAgainFromTheStart) {
    SessionBoard level(kRedRow, OneMoveFor(3));
    level.Swipe({{0, 0}, {1, 0}, {2, 0}});
    ASSERT_TRUE(level.session.RunUntilIdle());
    ASSERT_EQ(level.session.Outcome(), PlayState::Won);

    // Restarting from a won level shows that the outcome, the open popup, the spent move and the
    // goal's progress are all reset.
    level.session.Restart();
    EXPECT_EQ(level.session.Outcome(), PlayState::Playing);
    EXPECT_FALSE(level.session.HasOpenPopup());
    EXPECT_EQ(level.session.Moves().NumRemainingMoves(), 1);
    EXPECT_EQ(level.session.Goals().GetGoalWidgets()[0]->GetLevelGoal().Amount(), 3);
    // Comparing with the starting grid proves that the original tiles are back, not the refills
    // that fell in after the swipe.
    EXPECT_EQ(level.Render(), kRedRow);
}

}  // namespace
}  // namespace cf::systems
