#include <gtest/gtest.h>

#include "play/play_fixture.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace cf::test {
namespace {

const std::vector<std::string> kBoard = {"R R R G", "G B Y B", "B Y G Y"};

TEST(GameScreenSmoke, AChainThatMeetsTheGoalWins) {
    PlayFixture f(PlayLevel{kBoard});
    ASSERT_TRUE(f.Start());
    EXPECT_EQ(f.Screen().Moves().NumRemainingMoves(), 5);
    f.Swipe({{0, 0}, {1, 0}, {2, 0}});
    f.Settle();
    EXPECT_TRUE(f.Screen().PlayerWon());
    EXPECT_EQ(f.Popups(), std::vector<std::string>{"WinPopup"});
}

}  // namespace
}  // namespace cf::test
