#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_arrays.h"
#include "economy/economy_keys.h"
#include "platform/scene/components.h"
#include "play/level_popup_api.h"
#include "play/play_fixture.h"
#include "play/play_keys.h"
#include "play/popups/win_popup.h"
#include "systems/game_state.h"
#include "systems/player_input_system.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace cf::test {
namespace {

using Popups = std::vector<std::string>;

// One chain of three reds on the top row meets a goal of three; a second one waits at the bottom.
const std::vector<std::string> kTwoChains = {"R R R Y", "G B Y B", "R R R G"};
// Cells are column first, then row, with row 0 as the first string: {2, 0} is the third tile of
// the top row.
const std::vector<std::pair<int, int>> kTopReds = {{0, 0}, {1, 0}, {2, 0}};
const std::vector<std::pair<int, int>> kBottomReds = {{0, 2}, {1, 2}, {2, 2}};
// A chain of three ordinary tiles with 20 a tile: 3 x 20 + 30.
constexpr int kChainScore = 90;

// Compares whole lines, so a line that merely contains the text does not count.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int Lives(PlayFixture& f) {
    return f.Prefs().GetInt(economy::Keys::NumLives);
}

// A level that is lost on its first move: one move, a goal of six reds.
PlayLevel OneMoveShort() {
    PlayLevel level(kTwoChains);
    level.moves = 1;
    // One chain brings three of the six reds, so the single move runs out with the goal half met.
    // The bottom chain supplies the other three when more moves are granted.
    level.redGoal = 6;
    return level;
}

TEST(GameScreenWin, StoresTheResultAndPaysTheFirstThreeStarRewardOnce) {
    PlayLevel level(kTwoChains);
    level.star3 = kChainScore;
    PlayFixture f(level);
    ASSERT_TRUE(f.Start());
    f.TakeAnalytics();
    f.Swipe(kTopReds);
    ASSERT_EQ(f.Popups(), Popups{"WinPopup"});
    EXPECT_EQ(f.Stored(play::keys::LevelStars(50)), 3);
    EXPECT_EQ(f.Stored(economy::Keys::PlayerStars), 3);
    EXPECT_EQ(f.Stored(play::keys::LevelScore(50)), kChainScore);
    EXPECT_EQ(f.game->Coins().GetCoins(), 200 + 40);
    const auto* popup =
        dynamic_cast<play::WinPopup*>(f.Screen().FindPopup(f.game->FindOpenPopup("WinPopup")));
    ASSERT_NE(popup, nullptr);
    const scene::Scene& scene = f.Screen().Scene();
    EXPECT_TRUE(scene.ActiveSelf(popup->star3));
    EXPECT_EQ(scene.GetComponent<scene::Label>(popup->rewardText)->text, "40");
    EXPECT_TRUE(scene.ActiveSelf(popup->highScoreObj));
    const auto analytics = f.TakeAnalytics();
    EXPECT_TRUE(Has(analytics, "level_data complete_level=50"));
    EXPECT_TRUE(Has(analytics, "level_data star3_level=50"));
    EXPECT_TRUE(Has(analytics, "level_data score3_level=50 90"));

    // The replay from the win popup plays the level again; a second win pays nothing.
    f.Press("WinPopup", "replay");
    f.Settle();
    EXPECT_EQ(f.Popups(), Popups{});
    EXPECT_EQ(f.Screen().GetGameState().Score, 0);
    f.Swipe(kTopReds);
    ASSERT_EQ(f.Popups(), Popups{"WinPopup"});
    EXPECT_EQ(f.game->Coins().GetCoins(), 200 + 40);
    EXPECT_EQ(f.Stored(economy::Keys::PlayerStars), 3);
}

TEST(GameScreenWin, ALowerResultKeepsTheStoredStars) {
    PlayOptions options;
    // With three stars already stored there is nothing to gain, so this win may neither lower the
    // level's stars nor change the separate total of 7.
    options.prefs = {{play::keys::LevelStars(50), 3}, {"player_stars", 7}};
    PlayFixture f(PlayLevel(kTwoChains), options);
    ASSERT_TRUE(f.Start());
    f.Swipe(kTopReds);
    ASSERT_EQ(f.Popups(), Popups{"WinPopup"});
    EXPECT_EQ(f.Stored(play::keys::LevelStars(50)), 3);
    EXPECT_EQ(f.Stored(economy::Keys::PlayerStars), 7);
}

TEST(GameScreenOutOfMoves, ContinueGivesTheExtraMovesAndTheLevelCanStillBeWon) {
    PlayFixture f(OneMoveShort());
    ASSERT_TRUE(f.Start());
    f.Swipe(kTopReds);
    EXPECT_TRUE(f.Screen().PlayerLost());
    ASSERT_EQ(f.Popups(), Popups{"OutOfMovesPopup"});
    EXPECT_TRUE(f.Screen().IsTopCanvasShown());
    f.Press("OutOfMovesPopup", "watch");
    f.Settle();
    EXPECT_EQ(f.Popups(), Popups{});
    EXPECT_FALSE(f.Screen().IsTopCanvasShown());
    EXPECT_EQ(f.Screen().Moves().NumRemainingMoves(), 5);
    EXPECT_FALSE(f.Screen().Input().Flags().IsInputLocked());
    f.Swipe(kBottomReds);
    EXPECT_TRUE(f.Screen().PlayerWon());
    EXPECT_EQ(f.Popups(), Popups{"WinPopup"});
    EXPECT_EQ(Lives(f), 5);
}

TEST(GameScreenOutOfMoves, EveryAdvertOutcomeButAWatchedVideoLeavesTheAttemptLost) {
    const online::LocalAdOutcome outcomes[] = {
        online::LocalAdOutcome::Done, online::LocalAdOutcome::Fail, online::LocalAdOutcome::Skip,
        online::LocalAdOutcome::Error, online::LocalAdOutcome::NotReady};
    for (const online::LocalAdOutcome outcome : outcomes) {
        SCOPED_TRACE(std::string(online::LocalAdOutcomeName(outcome)));
        PlayOptions options;
        options.ads = outcome;
        PlayFixture f(OneMoveShort(), options);
        ASSERT_TRUE(f.Start());
        f.Swipe(kTopReds);
        f.TakeAnalytics();
        f.Press("OutOfMovesPopup", "watch");
        f.Settle();
        // The line records the button press and not the result, so it is expected for all five
        // outcomes.
        EXPECT_TRUE(Has(f.TakeAnalytics(), "level_data watch_ads=Watch for extra moves"));
        if (outcome == online::LocalAdOutcome::Done) {
            EXPECT_EQ(f.Popups(), Popups{});
            EXPECT_EQ(f.Screen().Moves().NumRemainingMoves(), 5);
        } else {
            // The newest popup is listed first: the connection notice lies over the out-of-moves
            // popup, which stays open beneath it.
            EXPECT_EQ(f.Popups(), (Popups{"ConnectionPopup", "OutOfMovesPopup"}));
            EXPECT_EQ(f.Screen().Moves().NumRemainingMoves(), 0);
            EXPECT_TRUE(f.Screen().PlayerLost());
        }
    }
}

TEST(GameScreenLives, GivingUpTakesOneLifeAndTheReplayNone) {
    PlayFixture f(OneMoveShort());
    ASSERT_TRUE(f.Start());
    f.Swipe(kTopReds);
    f.TakeAnalytics();
    f.Press("OutOfMovesPopup", "quit");
    f.Settle();
    ASSERT_EQ(f.Popups(), Popups{"LosePopup"});
    EXPECT_TRUE(f.Screen().PlayerFail());
    EXPECT_EQ(Lives(f), 4);
    EXPECT_TRUE(Has(f.TakeAnalytics(), "level_data fail_level=50"));
    // Once the lose popup is up, going to the background costs nothing more.
    f.game->AppPause();
    f.game->AppResume();
    f.game->AppQuit();
    EXPECT_EQ(Lives(f), 4);

    f.Press("LosePopup", "replay");
    f.Settle();
    EXPECT_EQ(f.Popups(), Popups{});
    EXPECT_EQ(Lives(f), 4);
    EXPECT_EQ(f.Screen().Moves().NumRemainingMoves(), 1);
    EXPECT_FALSE(f.Screen().PlayerLost());
    EXPECT_TRUE(Has(f.TakeAnalytics(), "level_data play_level=50"));
}

TEST(GameScreenLives, RestartFromThePausePopupTakesExactlyOneLife) {
    PlayLevel level(kTwoChains);
    level.redGoal = 6;
    PlayFixture f(level);
    ASSERT_TRUE(f.Start());
    f.Swipe(kBottomReds);
    EXPECT_EQ(f.Screen().Moves().NumRemainingMoves(), 4);
    f.Press("GameScreen", "settings");
    ASSERT_EQ(f.Popups(), Popups{"GameSettingsPopup"});
    EXPECT_TRUE(f.Screen().Input().Flags().IsInputLocked());
    f.Press("GameSettingsPopup", "restart");
    ASSERT_EQ(f.Popups(), (Popups{"ConfirmationPopup", "GameSettingsPopup"}));
    f.Press("ConfirmationPopup", "accept");
    f.Settle();
    EXPECT_EQ(f.Popups(), Popups{});
    EXPECT_EQ(Lives(f), 4);
    EXPECT_EQ(f.Screen().Moves().NumRemainingMoves(), 5);
    EXPECT_EQ(f.Screen().GetGameState().Score, 0);
    EXPECT_FALSE(f.Screen().Input().Flags().IsInputLocked());
}

TEST(GameScreenLives, TheLivesButtonOffersTheShopOnlyBelowTheMaximum) {
    PlayFixture f{PlayLevel(kTwoChains)};
    ASSERT_TRUE(f.Start());
    ASSERT_EQ(Lives(f), 5);
    f.Press("GameScreen", "lives");
    f.Settle();
    EXPECT_EQ(f.Popups(), Popups{}) << "full lives: nothing to buy";
    f.game->RunFor(1.0);  // the button takes presses again
    f.Prefs().SetInt(economy::Keys::NumLives, 3);
    f.Press("GameScreen", "lives");
    f.Settle();
    EXPECT_EQ(f.Popups(), Popups{"BuyLivesPopup"});
}

TEST(GameScreenLives, TheApplicationGoingAwayDuringALevel) {
    PlayFixture f{PlayLevel(kTwoChains)};
    ASSERT_TRUE(f.Start());
    ASSERT_EQ(Lives(f), 5);
    f.game->AppPause();
    EXPECT_EQ(Lives(f), 4);  // taken while away: killed in the background, it stays taken
    f.game->AppResume();
    EXPECT_EQ(Lives(f), 5);
    f.game->AppQuit();
    EXPECT_EQ(Lives(f), 4);
}

float TileScale(PlayFixture& f, int cell) {
    return f.Screen()
        .Scene()
        .LocalScale(f.Screen().Board().TileGos[static_cast<std::size_t>(cell)])
        .x;
}

TEST(GameScreenHint, AfterFiveIdleSecondsTheLongestChainPulsesUntilTheBoardIsTouched) {
    PlayLevel level(kTwoChains);
    level.redGoal = 9;  // two chains do not win it
    PlayFixture f(level);
    ASSERT_TRUE(f.Start());
    const float rest = TileScale(f, 0);
    f.game->RunFor(play::GameScreen::kHintAfterIdle - 0.1);
    EXPECT_TRUE(f.Screen().HintCells().empty());
    f.game->RunFor(0.5);
    const std::vector<int> hint = f.Screen().HintCells();
    ASSERT_EQ(hint.size(), 3u) << "a row of three reds";
    EXPECT_EQ(hint[0] / 4, hint[2] / 4) << "all on one row";
    EXPECT_GT(TileScale(f, hint[1]), rest) << "pulsing";
    EXPECT_FLOAT_EQ(TileScale(f, 7), rest) << "the blue beside it stays still";
    EXPECT_TRUE(f.game->RunUntilIdle(1.0)) << "a waiting hint leaves the run at rest";

    // Touching the board stops it and puts the tiles back as they were.
    f.Swipe(kBottomReds);
    EXPECT_TRUE(f.Screen().HintCells().empty());
    for (int cell = 0; cell < 12; ++cell) {
        EXPECT_FLOAT_EQ(TileScale(f, cell), rest) << cell;
    }
    f.game->RunFor(play::GameScreen::kHintAfterIdle + 0.5);
    EXPECT_FALSE(f.Screen().HintCells().empty()) << "idle again: it comes back";
}

TEST(GameScreenHint, NoHintDuringATutorialOrUnderAPopup) {
    PlayLevel tutorialLevel(kTwoChains);
    tutorialLevel.number = 16;  // an introduction tutorial over every cell
    PlayFixture tutorial(tutorialLevel);
    ASSERT_TRUE(tutorial.game->Shell().Manager().Open("GameScreen"));
    tutorial.game->Frame();
    ASSERT_TRUE(tutorial.Screen().IsPlayingTutorial());
    const double opened = tutorial.game->Time();
    while (tutorial.Screen().IsPlayingTutorial() && tutorial.game->Time() < opened + 10.0) {
        tutorial.game->Frame();
    }
    const double ended = tutorial.game->Time();
    ASSERT_GT(ended - opened, 1.0);
    // The idle time counts from the tutorial's end, not from the level's start.
    tutorial.game->RunFor(play::GameScreen::kHintAfterIdle - (ended - opened) + 0.3);
    EXPECT_TRUE(tutorial.Screen().HintCells().empty());
    tutorial.game->RunFor(ended - opened);
    EXPECT_FALSE(tutorial.Screen().HintCells().empty());

    PlayFixture paused{PlayLevel(kTwoChains)};
    ASSERT_TRUE(paused.Start());
    paused.Press("GameScreen", "settings");
    paused.game->RunFor(play::GameScreen::kHintAfterIdle + 1.0);
    EXPECT_TRUE(paused.Screen().HintCells().empty());
}

TEST(GameScreenLeave, QuittingFromThePausePopupTakesALifeAndLeaves) {
    PlayFixture f{PlayLevel(kTwoChains)};
    ASSERT_TRUE(f.Start());
    f.Press("GameScreen", "settings");
    f.Press("GameSettingsPopup", "quit");
    ASSERT_EQ(f.Popups(), (Popups{"ConfirmationPopup", "GameSettingsPopup"}));
    f.Press("ConfirmationPopup", "accept");
    f.Settle();
    EXPECT_EQ(f.game->CurrentScreenName(), "LevelScreen");
    EXPECT_EQ(Lives(f), 4);
}

}  // namespace
}  // namespace cf::test
