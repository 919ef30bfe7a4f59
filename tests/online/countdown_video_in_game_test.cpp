#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/countdown_video_presenter.h"
#include "play/play_fixture.h"
#include "systems/update_remaining_moves_ui_system.h"
#include "ui/popup_kit.h"

// The countdown video as the window shows it: asked for by a popup through GameAds, answered by
// the local advert service through the presenter, timed by the frames.
namespace cf::test {
namespace {

using Popups = std::vector<std::string>;

// Lost on its first move: one move, a goal of six reds, one chain of three on the top row.
PlayLevel OneMoveShort() {
    PlayLevel level({"R R R Y", "G B Y B", "R R R G"});
    level.moves = 1;
    level.redGoal = 6;
    return level;
}

struct VideoInGame : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(f.Start());
        f.game->Ads().SetPresenter(&video);
        f.Swipe({{0, 0}, {1, 0}, {2, 0}});
        ASSERT_EQ(f.Popups(), Popups{"OutOfMovesPopup"});
    }

    void Tap(scene::ObjectId root, std::string_view button) {
        const scene::ObjectId id = ui::kit::FindButton(f.Screen().Scene(), root, button);
        ASSERT_FALSE(id.IsNull()) << button;
        f.game->Click(id);
    }
    int Moves() { return f.Screen().Moves().NumRemainingMoves(); }

    PlayFixture f{OneMoveShort()};
    economy::CountdownVideoPresenter video{f.game->Shell().Context()};
};

TEST_F(VideoInGame, WaitingOutTheCountdownEarnsTheExtraMoves) {
    const scene::ObjectId popup = f.game->FindOpenPopup("OutOfMovesPopup");
    Tap(popup, "watch");
    f.game->RunFor(0.5);
    ASSERT_TRUE(video.Showing());
    EXPECT_EQ(video.SecondsLeft(), 5);

    // Nothing under the video takes a tap while it plays: a second request would fail.
    Tap(popup, "watch");
    f.game->RunFor(2.0);
    EXPECT_EQ(f.Popups(), Popups{"OutOfMovesPopup"});
    EXPECT_EQ(video.SecondsLeft(), 3);
    EXPECT_EQ(Moves(), 0);

    f.game->RunFor(3.0);
    EXPECT_FALSE(video.Showing());
    f.Settle();
    EXPECT_EQ(f.Popups(), Popups{});
    EXPECT_EQ(Moves(), 5);
}

TEST_F(VideoInGame, SkippingOrClosingItGivesNoReward) {
    for (const char* button : {"skip", "close"}) {
        SCOPED_TRACE(button);
        Tap(f.game->FindOpenPopup("OutOfMovesPopup"), "watch");
        f.game->RunFor(1.5);
        ASSERT_TRUE(video.Showing());
        Tap(video.Layer(), button);
        f.game->RunFor(0.5);
        EXPECT_FALSE(video.Showing());
        EXPECT_EQ(f.Popups(), (Popups{"ConnectionPopup", "OutOfMovesPopup"}));
        f.game->RunFor(6.0);  // the countdown went with it
        EXPECT_EQ(Moves(), 0);
        f.Press("ConnectionPopup", "ok");
        f.game->RunFor(1.0);
        ASSERT_EQ(f.Popups(), Popups{"OutOfMovesPopup"});
    }
}

}  // namespace
}  // namespace cf::test
