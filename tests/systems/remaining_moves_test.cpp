/*
 * Checks the move counter, its label and its low-move warning by raising match events directly and
 * stepping a frame. The system takes all events of a frame together, so their number does not
 * matter.
 */
#include "systems/update_remaining_moves_ui_system.h"

#include <gtest/gtest.h>

#include "board/events.h"
#include "platform/scene/components.h"
#include "systems/session_board.h"

namespace cf::test {
namespace {

TEST(RemainingMoves, OneMovePerFrameWithAcceptedChainsAndAWarningAtFiveOrLess) {
    SessionBoard b({"R G"});
    systems::UpdateRemainingMovesUiSystem& moves = b.session.Moves();
    scene::Scene& scene = b.session.Scene();
    ecs::World& world = b.session.World();
    auto matches = [&](int count) {
        for (int i = 0; i < count; ++i) {
            world.Add(world.Create(), board::MatchHappenedEvent{});
        }
        b.session.Frame();
    };
    auto label = [&] { return scene.GetComponent<scene::Label>(moves.LabelAnim())->text; };
    auto warned = [&] {
        return scene.GetComponent<scene::Animator>(moves.LabelAnim())->GetBool("lowMove");
    };

    ASSERT_EQ(label(), "20");
    matches(2);
    EXPECT_EQ(moves.NumRemainingMoves(), 19);
    EXPECT_EQ(label(), "19");
    EXPECT_TRUE(b.All<board::MatchHappenedEvent>().empty());

    // From 7 the first move leaves 6 without a warning and the second leaves 5 with one.
    moves.Initialize(scene, 7);
    matches(1);
    EXPECT_FALSE(warned());
    matches(1);
    EXPECT_EQ(label(), "5");
    EXPECT_TRUE(warned());

    // Setting the moves again clears the warning, and a match at 0 must not take the counter
    // negative.
    moves.Initialize(scene, 0);
    EXPECT_FALSE(warned());
    matches(1);
    EXPECT_EQ(moves.NumRemainingMoves(), 0);
    EXPECT_EQ(label(), "0");
}

}  // namespace
}  // namespace cf::test
