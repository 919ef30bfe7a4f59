#include <gtest/gtest.h>

#include <algorithm>

#include "economy/shop/buy_coins_popup.h"
#include "play/popups/confirmation_popup.h"
#include "play/popups/lose_popup.h"
#include "play/popups/out_of_moves_popup.h"
#include "play/popups/popup_fixture.h"
#include "play/popups/win_popup.h"
#include "ui/burst_effect.h"
#include "ui/confetti.h"

namespace cf::play {
namespace {

using test::PopupFixture;
namespace names = popup_names;

// Each slot holds a sprite name, the amount asked for and the amount still left. The first has 10
// - 3 = 7 done and is missed, the second has 4 of 4 done and is met.
const GoalSlots kTwoGoals{{"tile_color1", 10, 3}, {"collectible_egg", 4, 0}};

TEST(WinPopup, ShowsTheStarsEarnedWithTheirEffects) {
    struct Case {
        int stars;
        std::vector<bool> shown;
    };
    for (const Case& c : {Case{0, {false, false, false}}, Case{1, {true, false, false}},
                          Case{2, {true, true, false}}, Case{3, {true, true, true}}}) {
        // A new fixture for each star count, so effects played in one case are not counted in the
        // next.
        PopupFixture ui;
        ui.OpenGameScreen();
        WinPopup& win =
            ui.Open<WinPopup>(names::Win, [&](WinPopup& popup) { popup.SetStars(c.stars); });
        // Stars and their effects play over time; the checks below describe the state once the
        // last has landed.
        ui.RunFor(1.5);
        const scene::ObjectId stars[3] = {win.star1, win.star2, win.star3};
        const scene::ObjectId effects[3] = {win.star1Particles, win.star2Particles,
                                            win.star3Particles};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ui.Shown(stars[i]), c.shown[i]) << c.stars << " stars, star " << i + 1;
            EXPECT_EQ(ui.Shown(effects[i]), c.shown[i]) << c.stars << " stars, effect " << i + 1;
            // Each star shown lands at full size and sets off its sparkles.
            const auto* burst = ui.engine.scene.GetComponent<ui::BurstEffect>(effects[i]);
            // The exact count catches an effect that fires twice as well as one that never fires.
            EXPECT_EQ(burst->plays, c.shown[i] ? 1 : 0) << c.stars << " stars, effect " << i + 1;
            if (c.shown[i]) {
                EXPECT_FLOAT_EQ(ui.engine.scene.LocalScale(stars[i]).x, 1.0f);
            }
        }
    }
}

TEST(WinPopup, ShowsLevelScoreRewardHighScoreAndGoals) {
    PopupFixture ui;
    ui.OpenGameScreen();
    WinPopup& win = ui.Open<WinPopup>(names::Win, [](WinPopup& popup) {
        popup.SetLevel(12);
        popup.SetScore(4520);
        popup.SetReward(50);
        popup.SetGoals({}, kTwoGoals);
    });
    EXPECT_EQ(ui.Text(win.levelText), "LEVEL 12");
    EXPECT_EQ(ui.Text(win.scoreText), "4520");
    ui.RunFor(WinPopup::kCountUpSeconds);
    EXPECT_EQ(ui.Text(win.rewardText), "50");
    EXPECT_FALSE(ui.Shown(win.highScoreObj)) << "only a new best score shows the mark";
    win.SetHighScore();
    EXPECT_TRUE(ui.Shown(win.highScoreObj));

    ASSERT_EQ(win.goalItems.size(), 2u);
    EXPECT_EQ(ui.Sprite(win.goalItems[0].tileImage), "tile_color1");
    EXPECT_FALSE(ui.Shown(win.goalItems[0].tickImage)) << "3 left: missed";
    EXPECT_TRUE(ui.Shown(win.goalItems[0].crossImage));
    EXPECT_TRUE(ui.Shown(win.goalItems[1].tickImage)) << "none left: met";
    EXPECT_FALSE(ui.Shown(win.goalItems[1].crossImage));
}

TEST(WinPopup, OpensWithConfettiAndTheCoinsCountingUp) {
    PopupFixture ui;
    ui.OpenGameScreen();
    ui.Screen().OpenPopup<WinPopup>(std::string(names::Win),
                                    [](WinPopup& popup) { popup.SetReward(120); });
    ui.RunFor(0.05);
    WinPopup* win = ui.Screen().TopPopup<WinPopup>();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(ui.engine.scene.GetComponent<ui::ConfettiEffect>(win->confetti)->plays, 1);
    std::vector<int> shown;
    for (double t = 0; t < WinPopup::kCountUpSeconds + 0.2; t += 0.15) {
        shown.push_back(std::stoi(ui.Text(win->rewardText)));
        ui.RunFor(0.15);
    }
    EXPECT_LT(shown.front(), 120) << "starts low";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "and only climbs";
    EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](int v) { return v > 0 && v < 120; }), 1)
        << "through amounts between";
    EXPECT_EQ(ui.Text(win->rewardText), "120");
}

TEST(WinPopup, AWatchedVideoDoublesTheRewardOnce) {
    PopupFixture ui;
    ui.OpenGameScreen();
    ui.coins.BuyCoins(0);
    WinPopup& win = ui.Open<WinPopup>(names::Win, [&](WinPopup& popup) { popup.SetReward(50); });
    ASSERT_TRUE(ui.Shown(win.watchButton));
    ui.Tap(win, "watch");
    ui.RunFor(0.5);

    EXPECT_EQ(ui.Text(win.rewardText), "100");
    EXPECT_EQ(ui.coins.GetCoins(), 250);
    EXPECT_FALSE(ui.Shown(win.watchButton)) << "a second video is impossible";
    const auto* place = ui.engine.scene.GetComponent<ui::RectTransform>(win.continueButton);
    EXPECT_FLOAT_EQ(place->anchoredPosition.x, 0.0f) << "continue moves to the middle";
    EXPECT_FLOAT_EQ(place->anchoredPosition.y, -470.0f) << "at the same height";
    EXPECT_EQ(ui.WatchAdsReasons(), std::vector<std::string>{"Watch for double coins"});
}

TEST(WinPopup, NoVideoIsOfferedForARewardOfNothing) {
    PopupFixture ui;
    ui.OpenGameScreen();
    WinPopup& win = ui.Open<WinPopup>(names::Win, [](WinPopup& popup) { popup.SetReward(0); });
    EXPECT_FALSE(ui.Shown(win.watchButton));
    const auto* place = ui.engine.scene.GetComponent<ui::RectTransform>(win.continueButton);
    EXPECT_FLOAT_EQ(place->anchoredPosition.x, 0.0f) << "continue alone, in the middle";
    EXPECT_TRUE(ui.Shown(win.continueButton));
}

// A skipped video counts as a failure: the notice opens on top of the win popup, and text, balance
// and offer remain as they were.
TEST(WinPopup, AFailedVideoOpensTheConnectionNoticeAndPaysNothing) {
    PopupFixture ui(online::LocalAdOutcome::Skip);
    ui.OpenGameScreen();
    WinPopup& win = ui.Open<WinPopup>(names::Win, [](WinPopup& popup) { popup.SetReward(50); });
    ui.Tap(win, "watch");
    ui.RunFor(0.5);
    EXPECT_EQ(ui.OpenPopups(), (std::vector<std::string>{"WinPopup", "ConnectionPopup"}));
    EXPECT_EQ(ui.Text(win.rewardText), "50");
    EXPECT_EQ(ui.coins.GetCoins(), 200);
    EXPECT_TRUE(ui.Shown(win.watchButton)) << "the offer stays for another try";
}

TEST(EndGamePopups, ReplayRestartsWithALifeAndOpensTheLivesShopWithout) {
    for (const char* name : {"Popups/WinPopup", "Popups/LosePopup"}) {
        PopupFixture ui;
        test::RecordingGameScreen& screen = ui.OpenGameScreen();
        ui.Prefs().SetInt("num_lives", 0);
        EndGamePopup& popup = ui.Open<EndGamePopup>(name);
        ui.Tap(popup, "replay");
        EXPECT_EQ(ui.OpenPopups().back(), "BuyLivesPopup") << name;
        EXPECT_EQ(ui.OpenPopups().size(), 2u) << name << ": the end-of-level popup stays";
        EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), "RestartGame"), 0);

        ui.Screen().CloseCurrentPopup();
        ui.RunFor(0.6);
        ui.Prefs().SetInt("num_lives", 1);
        screen.calls.clear();
        ui.Tap(popup, "replay");
        ui.RunFor(0.6);
        EXPECT_EQ(screen.calls,
                  (std::vector<std::string>{"CloseTopCanvas", "RestartGame", "CloseTopCanvas"}))
            << name << ": replay, then the popup's own close";
        EXPECT_TRUE(ui.OpenPopups().empty()) << name;
        EXPECT_EQ(ui.Prefs().GetInt("num_lives"), 1) << name << ": replay takes no life";
    }
}

// Opening the popup raises the top canvas once. The outcome of "continue" is read from the shell's
// manager and not through `screen`, which is no longer the current screen by then.
TEST(EndGamePopups, ShowTheTopCanvasWhileOpenAndLeaveForTheLevelMap) {
    PopupFixture ui;
    test::RecordingGameScreen& screen = ui.OpenGameScreen();
    WinPopup& win = ui.Open<WinPopup>(names::Win);
    EXPECT_EQ(screen.calls, std::vector<std::string>{"OpenTopCanvas"});
    ui.Tap(win, "continue");
    ui.RunFor(1.2);
    EXPECT_EQ(ui.shell.Manager().CurrentName(), "LevelScreen");
}

TEST(EndGamePopups, ButtonsOfAPopupOffTheGameScreenLeaveTheGameAlone) {
    PopupFixture ui;
    test::RecordingMapScreen& map = ui.OpenMapScreen();
    ui.Prefs().SetInt("num_lives", 0);
    LosePopup& lose = ui.Open<LosePopup>(names::Lose);
    ui.Tap(lose, "replay");
    EXPECT_EQ(ui.OpenPopups(), std::vector<std::string>{"LosePopup"}) << "no lives shop either";
    EXPECT_TRUE(map.calls.empty());
}

TEST(LosePopup, ItsPowerupsAreChosenForTheReplay) {
    PopupFixture ui;
    test::RecordingGameScreen& screen = ui.OpenGameScreen();
    prefs::Preferences& stored = ui.Prefs();
    stored.SetInt("num_boosters_4", 2);
    stored.SetInt("num_boosters_6", 1);
    LosePopup& lose = ui.Open<LosePopup>(names::Lose, [](LosePopup& popup) {
        popup.SetLevel(3);
        popup.SetGoals({}, kTwoGoals);
        popup.InitializePowerup();
    });
    EXPECT_EQ(ui.Text(lose.levelText), "LEVEL 3");
    EXPECT_EQ(lose.goalItems.size(), 2u);
    ASSERT_EQ(lose.powerupButtons.size(), 3u);
    EXPECT_EQ(lose.powerupButtons[0]->Type(), board::PowerupType::SuperBomb);
    EXPECT_EQ(lose.powerupButtons[0]->Face(), "badge_count");
    EXPECT_EQ(lose.powerupButtons[1]->Face(), "badge_buy") << "none owned";

    ui.Tap(lose, "SuperBomb");
    EXPECT_EQ(lose.powerupButtons[0]->Face(), "badge_tick");
    ui.Tap(lose, "replay");
    EXPECT_EQ(stored.GetInt("num_boosters_4"), 1) << "paid when the replay starts";
    EXPECT_EQ(stored.GetInt("use_boosters_4"), 1);
    EXPECT_EQ(stored.GetInt("use_boosters_5"), 0);
    EXPECT_EQ(stored.GetInt("use_boosters_6"), 0) << "owned but not chosen";
    EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), "RestartGame"), 1);
}

// No counts are stored here, so tapping the powerup cannot select it and leads to the shop
// instead, opened directly on the tab that sells powerups.
TEST(LosePopup, APowerupNoneOwnsOffersTheShopsPowerupsTab) {
    PopupFixture ui;
    ui.OpenGameScreen();
    LosePopup& lose =
        ui.Open<LosePopup>(names::Lose, [](LosePopup& popup) { popup.InitializePowerup(); });
    ui.Tap(lose, "FiveMove");
    ui.RunFor(0.4);
    auto* shop = ui.Screen().TopPopup<economy::BuyCoinsPopup>();
    // TopPopup gives null when the popup on top is of another type, so this check also proves that
    // the shop is the one on top.
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->CurrentTab(), economy::BuyCoinsPopup::kPowerupsTab);
}

TEST(OutOfMovesPopup, ListsWhatIsDoneOfEachGoal) {
    PopupFixture ui;
    ui.OpenGameScreen();
    OutOfMovesPopup& popup = ui.Open<OutOfMovesPopup>(
        names::OutOfMoves, [](OutOfMovesPopup& p) { p.SetGoals({}, kTwoGoals); });
    ASSERT_EQ(popup.goalItems.size(), 2u);
    const OutofMoveGoalItem& open = popup.goalItems[0];
    const OutofMoveGoalItem& met = popup.goalItems[1];
    EXPECT_EQ(ui.Text(open.currentText), "7");
    EXPECT_EQ(ui.Text(open.totalText), "/10");
    EXPECT_EQ(ui.Text(met.currentText), "4");
    EXPECT_EQ(ui.Text(met.totalText), "/4");
    // The counts are what is done, and the caption says so.
    EXPECT_EQ(ui.Text(ui.engine.scene.FindChild(popup.Root(), "Content/Message")),
              "Goals done so far:");

    const auto colour = [&](scene::ObjectId label) {
        return ui.engine.scene.GetComponent<scene::Label>(label)->color;
    };
    const auto same = [](scene::Rgba a, scene::Rgba b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    };
    EXPECT_FALSE(same(colour(open.currentText), colour(open.totalText)));
    EXPECT_TRUE(same(colour(met.currentText), colour(met.totalText)))
        << "a met goal's count takes the total's colour";
}

// A watched video closes the popup and makes ContinueGame the last call on the screen. Checking
// only the last call leaves room for others before it, such as those for the top canvas.
TEST(OutOfMovesPopup, AWatchedVideoContinuesTheLevel) {
    PopupFixture ui;
    test::RecordingGameScreen& screen = ui.OpenGameScreen();
    OutOfMovesPopup& popup = ui.Open<OutOfMovesPopup>(names::OutOfMoves);
    ui.coins.BuyCoins(0);
    ui.Tap(popup, "watch");
    ui.RunFor(0.6);
    EXPECT_TRUE(ui.OpenPopups().empty());
    EXPECT_EQ(screen.calls.back(), "ContinueGame");
    EXPECT_EQ(ui.coins.GetCoins(), 200) << "extra moves cost no coins";
    EXPECT_EQ(ui.WatchAdsReasons(), std::vector<std::string>{"Watch for extra moves"});
}

// Takes the failing path in two stages: the failed video leaves the popup open beneath the notice,
// and only after the notice is dismissed can "quit" be tapped. Giving up closes the top canvas
// before the lose popup is requested.
TEST(OutOfMovesPopup, AFailedVideoKeepsItOpenAndGivingUpOpensTheLosePopup) {
    PopupFixture ui(online::LocalAdOutcome::Fail);
    test::RecordingGameScreen& screen = ui.OpenGameScreen();
    OutOfMovesPopup& popup = ui.Open<OutOfMovesPopup>(names::OutOfMoves);
    ui.Tap(popup, "watch");
    ui.RunFor(0.6);
    EXPECT_EQ(ui.OpenPopups(), (std::vector<std::string>{"OutOfMovesPopup", "ConnectionPopup"}));
    EXPECT_EQ(std::count(screen.calls.begin(), screen.calls.end(), "ContinueGame"), 0);

    // The notice's panel does not close it; its button does.
    ui.TapAt({0, 900});
    ui.RunFor(0.2);
    EXPECT_EQ(ui.OpenPopups().size(), 2u);
    // The notice is fetched by the base type AnimatedPopup, since only its button's name is needed
    // here.
    ui.Tap(*ui.Screen().TopPopup<ui::AnimatedPopup>(), "ok");
    ui.RunFor(0.6);

    // Clears the calls made while opening, so the comparison below covers the quit alone.
    screen.calls.clear();
    ui.Tap(popup, "quit");
    ui.RunFor(0.6);
    EXPECT_TRUE(ui.OpenPopups().empty());
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"CloseTopCanvas", "OpenLosePopup"}));
}

// Covers both ways out of the popup: a tap on its panel closes it without running the action, and
// the accept button runs it.
TEST(ConfirmationPopup, ShowsTheQuestionAndTheGoalsAndActsOnlyOnAccept) {
    PopupFixture ui;
    ui.OpenGameScreen();
    // A counter rather than a flag, so an action that runs twice is noticed.
    int accepted = 0;
    ConfirmationPopup& popup = ui.Open<ConfirmationPopup>(
        names::Confirmation,
        [&](ConfirmationPopup& p) {
            // The doubled backslash puts two characters, a backslash and an n, into the string.
            // The popup has to turn them into a real line break, which the expected text below
            // contains.
            p.SetInfo("Quit game",
                      "Do you really want to quit this game? \\n(You will lose a life)",
                      [&] { ++accepted; });
            p.SetGoals({}, {kTwoGoals[0]});
        },
        true);
    EXPECT_EQ(ui.Text(popup.secondaryText),
              "Do you really want to quit this game?\n(You will lose a life)");
    // One goal is given while the popup has at least three places, so the first is filled and the
    // other two must be hidden.
    EXPECT_TRUE(ui.Shown(popup.goalItems[0].root));
    EXPECT_EQ(ui.Text(popup.goalItems[0].currentText), "7");
    EXPECT_FALSE(ui.Shown(popup.goalItems[1].root));
    EXPECT_FALSE(ui.Shown(popup.goalItems[2].root));

    ui.TapAt({0, 900});  // its panel
    ui.RunFor(0.6);
    EXPECT_EQ(accepted, 0);
    EXPECT_TRUE(ui.OpenPopups().empty());

    // The first popup has closed, so the accept path needs a new one. The count is still 0 at this
    // point, and a single tap has to bring it to exactly 1.
    ConfirmationPopup& again = ui.Open<ConfirmationPopup>(
        names::Confirmation,
        [&](ConfirmationPopup& p) { p.SetInfo("Quit game", "Sure?", [&] { ++accepted; }); });
    ui.Tap(again, "accept");
    EXPECT_EQ(accepted, 1);
}

}  // namespace
}  // namespace cf::play
