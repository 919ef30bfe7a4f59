#include "systems/player_input_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/events.h"
#include "board/tile_view.h"
#include "platform/scene/components.h"
#include "systems/session_board.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace cf::test {
namespace {

using board::BoosterType;
using board::MoveDirection;
using systems::PlayerInputSystem;

// A diagonal is named by its x step alone: from (3, 4), both (4, 3) and (4, 5) have x + 1 and give
// DiagonalLeft, whether y goes up or down. Moves along one axis ignore the sign, so left and right
// are both Horizontal.
TEST(ChainDirection, StraightStepsByAxisDiagonalsByHorizontalSense) {
    struct Case {
        board::TilePosition to;
        MoveDirection expected;
    };
    const board::TilePosition from{3, 4};
    const Case cases[] = {
        {{4, 3}, MoveDirection::DiagonalLeft},  {{4, 5}, MoveDirection::DiagonalLeft},
        {{2, 3}, MoveDirection::DiagonalRight}, {{2, 5}, MoveDirection::DiagonalRight},
        {{3, 5}, MoveDirection::Vertical},      {{3, 3}, MoveDirection::Vertical},
        {{4, 4}, MoveDirection::Horizontal},    {{2, 4}, MoveDirection::Horizontal},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerInputSystem::StepDirection(from, c.to), c.expected)
            << "to (" << c.to.X << ", " << c.to.Y << ")";
    }
}

// The thresholds are lower bounds, so a length between two of them keeps the smaller booster: 9
// still hints X, and 14 stays at Star because nothing lies above 10. Below 5 the result is empty.
TEST(ChainHint, LengthsPickTheHintedBooster) {
    EXPECT_FALSE(PlayerInputSystem::HintFor(4));
    EXPECT_EQ(PlayerInputSystem::HintFor(5), BoosterType::DiagonalLeft);
    EXPECT_EQ(PlayerInputSystem::HintFor(6), BoosterType::Horizontal);
    EXPECT_EQ(PlayerInputSystem::HintFor(7), BoosterType::Cross);
    EXPECT_EQ(PlayerInputSystem::HintFor(8), BoosterType::X);
    EXPECT_EQ(PlayerInputSystem::HintFor(9), BoosterType::X);
    EXPECT_EQ(PlayerInputSystem::HintFor(10), BoosterType::Star);
    EXPECT_EQ(PlayerInputSystem::HintFor(14), BoosterType::Star);
}

TEST(ChainSelection, FollowsSameColouredNeighboursAndSkipsTheRest) {
    SessionBoard b({"R G R", "G R B", "R B #s"});
    PlayerInputSystem& input = b.session.Input();
    b.Press(0, 0);
    b.Drag(1, 0);  // another colour
    b.Drag(2, 0);  // same colour, two cells away
    EXPECT_EQ(input.SelectedTiles().size(), 1u);
    b.Drag(1, 1);  // diagonal
    b.Drag(2, 0);  // diagonal the other way
    ASSERT_EQ(input.SelectedTiles().size(), 3u);
    EXPECT_EQ(input.SelectedTiles().back(), b.ObjectAt(2, 0));
    // Both steps have x + 1, from (0, 0) to (1, 1) and on to (2, 0), so the direction is
    // DiagonalLeft although the second one climbs.
    EXPECT_EQ(input.LastMoveDirection(), MoveDirection::DiagonalLeft);
    // One segment joins each pair of neighbours in the chain, so three tiles need two.
    EXPECT_EQ(input.LineSegments().size(), 2u);
    b.Drag(2, 2);  // a stone: not chainable
    EXPECT_EQ(input.SelectedTiles().size(), 3u);
}

// The drag circles a 2x2 board, which brings the finger next to its starting tile again. Stepping
// back is recognised only by the second-to-last tile, so returning to the first neither shortens
// the chain nor closes a loop.
TEST(ChainSelection, DraggingBackTakesOnlyTheLastTileOffAndNoTileIsAddedTwice) {
    SessionBoard b({"R R", "R R"});
    PlayerInputSystem& input = b.session.Input();
    b.Press(0, 0);
    b.Drag(1, 0);
    b.Drag(1, 1);
    b.Drag(0, 1);
    b.Drag(0, 0);  // the first tile again: not the second-to-last, so nothing happens
    ASSERT_EQ(input.SelectedTiles().size(), 4u);
    b.Drag(1, 1);  // second-to-last: the last tile comes off
    ASSERT_EQ(input.SelectedTiles().size(), 3u);
    EXPECT_EQ(input.SelectedTiles().back(), b.ObjectAt(1, 1));
    EXPECT_EQ(input.LineSegments().size(), 2u);
    const auto* animator = b.session.Scene().GetComponent<scene::Animator>(b.ObjectAt(0, 1));
    // The tile that left the chain must be told to go back to its idle animation, or it would go
    // on looking selected.
    EXPECT_TRUE(animator->HasTrigger("Idle"));
    b.Drag(0, 1);  // and may join again
    EXPECT_EQ(input.SelectedTiles().size(), 4u);
}

TEST(ChainSelection, LineSegmentsSpanFromTileToTile) {
    SessionBoard b({"R R"});
    b.Press(0, 0);
    b.Drag(1, 0);
    scene::Scene& scene = b.session.Scene();
    const scene::ObjectId segment = b.session.Input().LineSegments().at(0);
    const scene::Vec3 start = scene.WorldPosition(b.ObjectAt(0, 0));
    const float distance = scene.WorldPosition(b.ObjectAt(1, 0)).x - start.x;
    EXPECT_EQ(scene.WorldPosition(segment), start);
    // The segment sits on the first tile and is stretched along its own y axis, so its length is
    // in scale.y and its direction comes from the rotation.
    EXPECT_FLOAT_EQ(scene.LocalScale(segment).y, 2.0f * distance);
    // Up axis turned onto +x.
    EXPECT_FLOAT_EQ(scene.LocalRotation(segment), -90.0f);
    b.Release();
    // Even a chain too short to match has to clean up its segments on release.
    EXPECT_FALSE(scene.IsAlive(segment));
}

TEST(ChainSelection, HintMovesWithTheLastTileAndGoesBelowFive) {
    SessionBoard b({"R R R R R R"});
    PlayerInputSystem& input = b.session.Input();
    scene::Scene& scene = b.session.Scene();
    // Takes a pointer to one of the Tile arrow members, so a single helper can ask about either
    // kind of hint on any cell of the row.
    auto hintShown = [&](int x, auto arrows) {
        const auto* tile = scene.GetComponent<board::Tile>(b.ObjectAt(x, 0));
        return scene.ActiveSelf(tile->*arrows);
    };
    b.Press(0, 0);
    for (int x = 1; x < 5; ++x) {
        b.Drag(x, 0);
    }
    // The fifth tile, at x = 4, is the first to carry a hint. The sixth moves it to x = 5 and
    // changes its kind, so the old arrows must be switched off as well.
    EXPECT_EQ(input.PreviousBooster(), b.ObjectAt(4, 0));
    EXPECT_TRUE(hintShown(4, &board::Tile::hintDiagonalLeftArrows));
    b.Drag(5, 0);
    EXPECT_FALSE(hintShown(4, &board::Tile::hintDiagonalLeftArrows));
    EXPECT_TRUE(hintShown(5, &board::Tile::hintHorizontalArrows));
    // Each backward step removes one tile: 6 to 5 keeps a hint, 5 to 4 drops below the threshold
    // and must leave no arrows on any tile.
    b.Drag(4, 0);
    b.Drag(3, 0);
    EXPECT_TRUE(input.PreviousBooster().IsNull());
    for (int x = 0; x < 6; ++x) {
        EXPECT_FALSE(hintShown(x, &board::Tile::hintDiagonalLeftArrows));
        EXPECT_FALSE(hintShown(x, &board::Tile::hintHorizontalArrows));
    }
}

TEST(ChainSelection, PressDimsOtherColoursAndReleaseLightsThemAgain) {
    SessionBoard b({"R G #s"});
    scene::Scene& scene = b.session.Scene();
    auto grey = [&](int x) { return scene.GetComponent<scene::Sprite>(b.ObjectAt(x, 0))->color.r; };
    const float lit = grey(0);
    b.Press(0, 0);
    EXPECT_FLOAT_EQ(grey(0), lit);
    EXPECT_FLOAT_EQ(grey(1), 0.6f);
    // The stone has no matching colour and is dimmed like any other piece.
    EXPECT_FLOAT_EQ(grey(2), 0.6f);
    b.Release();
    EXPECT_FLOAT_EQ(grey(1), 1.0f);
    EXPECT_FLOAT_EQ(grey(2), 1.0f);
}

TEST(ChainRelease, TwoTilesSpendNothing) {
    SessionBoard b({"R R G"});
    const std::vector<std::string> before = b.Render();
    b.Swipe({{0, 0}, {1, 0}});
    b.session.RunFor(1.0);
    EXPECT_EQ(b.Render(), before);
    EXPECT_FALSE(b.session.Input().Flags().IsInputLocked());
    EXPECT_EQ(b.session.Moves().NumRemainingMoves(), 20);
    EXPECT_TRUE(b.session.Input().IsDefaultBoosterData());
    EXPECT_TRUE(b.session.EventLog().Events().empty());
}

TEST(ChainRelease, DestroysTheChainAndAsksForGravityAndOneMove) {
    SessionBoard b({"G R G", "R G G", "R B B"});
    b.Press(0, 2);
    b.Drag(0, 1);
    b.Drag(1, 0);
    b.Release();
    EXPECT_EQ(b.Render(), (std::vector<std::string>{"G . G", ". G G", ". B B"}));
    const auto gravity = b.All<board::ApplyGravityData>();
    ASSERT_EQ(gravity.size(), 1u);
    EXPECT_EQ(gravity[0].MatchSize, 3);
    EXPECT_EQ(gravity[0].MatchIndex, 1);
    EXPECT_EQ(gravity[0].MatchDirection, MoveDirection::DiagonalLeft);
    EXPECT_EQ(b.All<board::MatchHappenedEvent>().size(), 1u);
    const PlayerInputSystem& input = b.session.Input();
    EXPECT_TRUE(input.Flags().IsInputLocked());
    EXPECT_EQ(input.MatchSize(), 3);
    EXPECT_EQ(input.MatchIndex(), 1);
    EXPECT_FALSE(input.Flags().IsBoosterExploding());
    const auto events = b.session.EventLog().TakeLines();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], "TileDestroyedEvent Color1 Special=false Position=6");
    b.session.Frame();
    EXPECT_EQ(b.session.Moves().NumRemainingMoves(), 19);
}

TEST(ChainRelease, BoosterInTheChainIsQueuedPendingAndLeftStanding) {
    SessionBoard b({"R R*h R G"});
    const ecs::Entity booster = b.EntityAt(1, 0);
    b.Swipe({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(b.Render(), (std::vector<std::string>{". R*h~ . G"}));
    const PlayerInputSystem& input = b.session.Input();
    ASSERT_EQ(input.PendingBoosterTiles.size(), 1u);
    EXPECT_EQ(input.PendingBoosterTiles.front(), booster);
    EXPECT_TRUE(input.Flags().IsBoosterExploding());
    EXPECT_EQ(b.All<board::ApplyGravityData>().at(0).MatchIndex, 2);
}

TEST(ChainInput, IgnoredWhileLockedOrUnderAPopupAndResumesAfter) {
    SessionBoard b({"R R R"});
    PlayerInputSystem& input = b.session.Input();
    input.Flags().LockInput();
    b.Press(0, 0);
    EXPECT_TRUE(input.SelectedTiles().empty());
    input.Flags().UnlockInput();
    b.Press(0, 0);
    b.session.popupOpen = true;
    b.Drag(1, 0);
    b.Release();
    EXPECT_EQ(input.SelectedTiles().size(), 1u);
    b.session.popupOpen = false;
    b.Drag(1, 0);
    EXPECT_EQ(input.SelectedTiles().size(), 2u);
}

}  // namespace
}  // namespace cf::test
