#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/scene/components.h"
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

// The lowest and highest sorting order drawn under `root`, panels and hidden parts included.
std::pair<int, int> OrderRange(scene::Scene& scene, scene::ObjectId root) {
    std::pair<int, int> range{INT_MAX, INT_MIN};
    const auto take = [&range](int order) {
        range.first = std::min(range.first, order);
        range.second = std::max(range.second, order);
    };
    for (const scene::Sprite* sprite : scene.GetComponentsInChildren<scene::Sprite>(root, true)) {
        take(sprite->sortingOrder);
    }
    for (const scene::Label* label : scene.GetComponentsInChildren<scene::Label>(root, true)) {
        take(label->sortingOrder);
    }
    return range;
}

TEST(PopupsInGame, AShopOverTheLosePopupDrawsAboveAllOfItAndItsCoinsPlate) {
    PlayLevel level{kBoard};
    level.moves = 1;
    level.redGoal = 10;
    PlayFixture f(level);
    ASSERT_TRUE(f.Start());
    f.Swipe({{0, 0}, {1, 0}, {2, 0}});
    f.Press("OutOfMovesPopup", "quit");
    f.Settle();
    ASSERT_EQ(f.Popups(), std::vector<std::string>{"LosePopup"});
    ASSERT_TRUE(f.Screen().IsTopCanvasShown());
    f.Press("LosePopup", "SuperBomb");  // none owned: the shop's powerups
    f.Settle();
    ASSERT_EQ(f.Popups(), (std::vector<std::string>{"BuyCoinsPopup", "LosePopup"}));

    scene::Scene& scene = f.game->Engine().scene;
    play::GameScreen& screen = f.Screen();
    const auto lose = OrderRange(scene, screen.CurrentPopups[0]);
    const auto shop = OrderRange(scene, screen.CurrentPopups[1]);
    const auto shopPanel = OrderRange(scene, screen.currentPanels[1]);
    const auto plate = OrderRange(scene, screen.Interface().topCanvas);
    EXPECT_GT(shopPanel.first, lose.second) << "the shop's dimming covers the lose popup";
    EXPECT_GE(shop.first, shopPanel.second);
    // The shop shows the coins plate over itself, clear of its close button.
    EXPECT_TRUE(screen.IsTopCanvasShown());
    EXPECT_GT(plate.first, shop.second);
    const scene::ObjectId close = f.game->FindOpenPopup("BuyCoinsPopup");
    scene::ObjectId closeButton;
    for (const scene::ObjectId id : scene.FindObjectsOfType<ui::RectTransform>()) {
        if (scene.Name(id) == "close" && scene.IsDescendantOf(id, close)) {
            closeButton = id;
        }
    }
    ASSERT_FALSE(closeButton.IsNull());
    const ui::CanvasRect button = ui::WorldRect(scene, closeButton);
    const ui::CanvasRect coins =
        ui::WorldRect(scene, scene.Parent(screen.Interface().topCoinsText));
    const bool apart =
        std::abs(button.center.x - coins.center.x) * 2 >= button.size.x + coins.size.x ||
        std::abs(button.center.y - coins.center.y) * 2 >= button.size.y + coins.size.y;
    EXPECT_TRUE(apart) << "the coins plate covers the shop's close button";

    // Closing the shop hands the plate back to the lose popup, over it and where it was.
    f.Press("BuyCoinsPopup", "close");
    f.Settle();
    ASSERT_EQ(f.Popups(), std::vector<std::string>{"LosePopup"});
    EXPECT_TRUE(screen.IsTopCanvasShown());
    const auto back = OrderRange(scene, screen.Interface().topCanvas);
    EXPECT_GT(back.first, OrderRange(scene, screen.CurrentPopups[0]).second);
    EXPECT_GT(ui::WorldRect(scene, scene.Parent(screen.Interface().topCoinsText)).center.x,
              ui::WorldRect(scene, screen.CurrentPopups[0]).center.x)
        << "on the right again";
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
