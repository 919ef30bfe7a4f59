/*
 * Plays short levels in the full game and checks the popups that follow a win or a defeat.
 * PlayFixture starts the level, a swipe over the three reds spends a move, and Settle lets the
 * board finish before the popups are read. The popups are then pressed by name, with time run
 * after each press so that its effects can appear.
 */
#include <gtest/gtest.h>

#include "play/play_fixture.h"
#include "play/popups/end_game_popup.h"
#include "play/popups/out_of_moves_popup.h"
#include "play/popups/win_popup.h"
#include "ui/base_screen.h"

namespace cf::test {
namespace {

// The first row starts with three reds, which the swipe over x 0 to 2 at y 0 collects.
const std::vector<std::string> kBoard = {"R R R G", "G B Y B", "B Y G Y"};

template <class T>
T& Top(PlayFixture& f) {
    T* popup = f.Screen().TopPopup<T>();
    if (!popup) {
        throw std::logic_error("the top popup is not the one expected");
    }
    return *popup;
}

std::string Text(PlayFixture& f, scene::ObjectId label) {
    return f.game->Engine().scene.GetComponent<scene::Label>(label)->text;
}

TEST(PopupsInGame, TheWinPopupShowsTheScreensResultAndDoublesTheFirstReward) {
    PlayLevel level{kBoard};
    level.star3 = 90;  // a chain of three scores 90: three stars and the first reward
    PlayFixture f(level);
    ASSERT_TRUE(f.Start());
    // Read before the swipe, so the final +80 covers both the 40 for winning and the 40 added by
    // the video.
    const int coinsBefore = f.Screen().Coins().GetCoins();
    f.Swipe({{0, 0}, {1, 0}, {2, 0}});
    f.Settle();
    ASSERT_EQ(f.Popups(), std::vector<std::string>{"WinPopup"});
    f.game->RunFor(1.0);

    play::WinPopup& win = Top<play::WinPopup>(f);
    EXPECT_EQ(Text(f, win.levelText), "LEVEL 50");
    EXPECT_EQ(Text(f, win.scoreText), "90");
    EXPECT_EQ(Text(f, win.rewardText), "40");
    EXPECT_TRUE(f.game->Engine().scene.ActiveInHierarchy(win.star3));
    EXPECT_TRUE(f.Screen().IsTopCanvasShown());

    f.Press("WinPopup", "watch");
    f.game->RunFor(0.5);
    EXPECT_EQ(Text(f, win.rewardText), "80");
    EXPECT_EQ(f.Screen().Coins().GetCoins(), coinsBefore + 80);
}

TEST(PopupsInGame, GivingUpAfterAFailedVideoOpensTheLosePopupAndTakesALife) {
    PlayLevel level{kBoard};
    // One move can collect only 3 of the 10 reds, so the level ends out of moves with the goal at
    // 3/10.
    level.moves = 1;
    level.redGoal = 10;
    PlayOptions options;
    options.ads = online::LocalAdOutcome::Fail;
    PlayFixture f(level, options);
    ASSERT_TRUE(f.Start());
    const int lives = f.Stored("num_lives");
    f.Swipe({{0, 0}, {1, 0}, {2, 0}});
    f.Settle();
    ASSERT_EQ(f.Popups(), std::vector<std::string>{"OutOfMovesPopup"});
    f.game->RunFor(0.5);
    play::OutOfMovesPopup& popup = Top<play::OutOfMovesPopup>(f);
    ASSERT_EQ(popup.goalItems.size(), 1u);
    EXPECT_EQ(Text(f, popup.goalItems[0].currentText), "3");
    EXPECT_EQ(Text(f, popup.goalItems[0].totalText), "/10");

    f.Press("OutOfMovesPopup", "watch");
    f.game->RunFor(0.5);
    // This list runs from the top popup down, the reverse of PopupFixture::OpenPopups.
    EXPECT_EQ(f.Popups(), (std::vector<std::string>{"ConnectionPopup", "OutOfMovesPopup"}));
    f.Press("ConnectionPopup", "ok");
    f.game->RunFor(0.2);  // its dimming panel fades out
    f.Press("OutOfMovesPopup", "quit");
    f.game->RunFor(0.3);
    EXPECT_TRUE(f.Popups().empty()) << "the lose popup waits half a second";
    // The runs of 0.3 s and 0.4 s fall on either side of the half-second wait.
    f.game->RunFor(0.4);
    EXPECT_EQ(f.Popups(), std::vector<std::string>{"LosePopup"});
    EXPECT_EQ(f.Stored("num_lives"), lives - 1);
    auto& lose = Top<play::EndGamePopup>(f);
    ASSERT_EQ(lose.goalItems.size(), 1u) << "one entry per shown goal slot";
    const scene::Scene& scene = f.game->Engine().scene;
    EXPECT_EQ(scene.GetComponent<scene::Sprite>(lose.goalItems[0].tileImage)->sprite,
              "tile_color1");
    // The goal was missed, 3 of 10, so its entry carries the cross.
    EXPECT_TRUE(scene.ActiveInHierarchy(lose.goalItems[0].crossImage));
}

}  // namespace
}  // namespace cf::test
