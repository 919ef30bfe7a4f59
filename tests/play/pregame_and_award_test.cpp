#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_arrays.h"
#include "board/components.h"
#include "board/tile_utils.h"
#include "platform/scene/components.h"
#include "play/play_fixture.h"
#include "systems/game_state.h"
#include "systems/player_input_system.h"
#include "systems/powerup_arming.h"
#include "systems/powerup_resolution_system.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace cf::test {
namespace {

using board::PowerupType;
using Popups = std::vector<std::string>;

const std::vector<std::string> kTwoChains = {"R R R Y", "G B Y B", "R R R G"};
constexpr float kFrame = 1.0f / 60.0f;

int BoostersOnBoard(play::GameScreen& screen) {
    int count = 0;
    for (const ecs::Entity entity : screen.Board().TileEntities) {
        count += screen.World().IsAlive(entity) && screen.World().Has<board::BoosterData>(entity);
    }
    return count;
}

TEST(Pregame, FiveMovesOnATutorialLevelComeOnlyAfterTheTutorial) {
    PlayLevel level(kTwoChains);
    level.number = 16;  // an introduction tutorial over every cell
    PlayOptions options;
    options.prefs = {{systems::UsePowerupKey(PowerupType::FiveMove), 1}};
    PlayFixture f(level, options);
    ASSERT_TRUE(f.game->Shell().Manager().Open("GameScreen"));
    f.game->Frame();
    ASSERT_TRUE(f.Screen().IsPlayingTutorial());
    double tutorialEnd = -1.0;
    double movesAdded = -1.0;
    while (f.game->Time() < 10.0 && movesAdded < 0.0) {
        f.game->Frame();
        if (tutorialEnd < 0.0 && !f.Screen().IsPlayingTutorial()) {
            tutorialEnd = f.game->Time();
            EXPECT_EQ(f.Screen().Moves().NumRemainingMoves(), 5);
        }
        if (f.Screen().Moves().NumRemainingMoves() == 10) {
            movesAdded = f.game->Time();
        }
    }
    ASSERT_GT(tutorialEnd, 1.9);
    ASSERT_GT(movesAdded, 0.0);
    // 0.5 s before the powerup, 1 s showing it, 1.35 s until the moves are added.
    EXPECT_NEAR(movesAdded - tutorialEnd, 2.85, 2 * kFrame);
}

TEST(Pregame, AllThreePowerupsInTurnWithInputOnlyAtTheEnd) {
    PlayOptions options;
    options.prefs = {{systems::UsePowerupKey(PowerupType::FiveMove), 1},
                     {systems::UsePowerupKey(PowerupType::MagicRainbow), 1},
                     {systems::UsePowerupKey(PowerupType::SuperBomb), 1}};
    PlayLevel level({"R G B Y", "G B Y R", "B Y R G", "Y R G B"});
    PlayFixture f(level, options);
    ASSERT_TRUE(f.game->Shell().Manager().Open("GameScreen"));
    f.game->RunFor(2.9);
    EXPECT_EQ(f.Screen().Moves().NumRemainingMoves(), 10);
    EXPECT_EQ(BoostersOnBoard(f.Screen()), 0);
    EXPECT_TRUE(f.Screen().Input().Flags().IsInputLocked());
    f.game->RunFor(0.5 + 0.6 + 0.6 + 0.1);
    EXPECT_EQ(BoostersOnBoard(f.Screen()), 3);
    EXPECT_TRUE(f.Screen().Input().Flags().IsInputLocked());
    f.game->RunFor(1.0);
    EXPECT_TRUE(f.Screen().HasPregameEnded());
    // Input is the player's again, for the tap that places the bomb.
    EXPECT_TRUE(f.Screen().IsWaitingForPowerupTap());
    ASSERT_NE(f.Screen().ArmedPowerup(), nullptr);
    EXPECT_EQ(f.Screen().ArmedPowerup()->Powerup(), PowerupType::SuperBomb);
    EXPECT_TRUE(f.Screen().IsPowerupOverlayShown());
    const auto* prompt =
        f.Screen().Scene().GetComponent<scene::Label>(f.Screen().Interface().powerupText);
    EXPECT_EQ(prompt->text, "Select position to use Super Bomb");
}

TEST(EndGameAward, EachMoveLeftBecomesABoosterThenTheyGoOffAndTheWinPopupOpens) {
    PlayLevel level(kTwoChains);
    level.moves = 4;
    level.endGameAward = true;
    PlayFixture f(level);
    ASSERT_TRUE(f.Start());
    f.Swipe({{0, 0}, {1, 0}, {2, 0}}, false);
    while (!f.Screen().PlayerWon() && f.game->Time() < 10.0) {
        f.game->Frame();
    }
    ASSERT_TRUE(f.Screen().PlayerWon());
    f.game->RunFor(0.6);
    EXPECT_EQ(f.Popups(), Popups{"EndGameAwardPopup"});
    f.game->RunFor(2.0);  // the banner has closed itself and the placing has begun
    EXPECT_EQ(f.Popups(), Popups{});
    ASSERT_TRUE(f.Screen().IsSkipOverlayShown());
    EXPECT_EQ(BoostersOnBoard(f.Screen()), 0);
    f.game->RunFor(1.3);  // a trail's flight, a booster, the wait and half the next flight
    EXPECT_EQ(BoostersOnBoard(f.Screen()), 1);
    EXPECT_EQ(f.Screen().Moves().NumRemainingMoves(), 2);

    // A tap hurries the rest.
    input::PointerState tap;
    tap.wentDown = tap.held = true;
    f.game->Frame(tap);
    EXPECT_TRUE(f.Screen().GetSkipEndGame());
    EXPECT_FLOAT_EQ(f.Screen().SkipSpeed(), play::GameScreen::kSkipSpeed);
    f.Settle();
    EXPECT_EQ(f.Popups(), Popups{"WinPopup"});
    EXPECT_EQ(f.Screen().Moves().NumRemainingMoves(), 0);
    EXPECT_FALSE(f.Screen().IsPlayingEndGameSequence());
    EXPECT_FALSE(f.Screen().GetSkipEndGame());
    EXPECT_FLOAT_EQ(f.Screen().SkipSpeed(), 1.0f);
    EXPECT_EQ(BoostersOnBoard(f.Screen()), 0);
    // The chain, then 100 for each of the three awarded boosters, then what their blasts took.
    EXPECT_GE(f.Screen().GetGameState().Score, 90 + 300);
}

TEST(EndGameAward, PlacingEndsAtOnceWhenNoPlainTileIsLeft) {
    const std::vector<std::vector<std::string>> boards = {
        {"R G", "B Y"},         // every piece gets a booster
        {"R G #s", "B #s Y"}};  // and on this one the rest are blockers
    for (const auto& rows : boards) {
        SCOPED_TRACE(rows[1]);
        PlayLevel level(rows);
        level.redGoal = 0;
        level.endGameAward = true;
        PlayFixture f(level);
        ASSERT_TRUE(f.Start());
        play::GameScreen& screen = f.Screen();
        for (std::size_t cell = 0; cell < screen.Board().TileEntities.size(); ++cell) {
            if (screen.World().Has<board::TileData>(screen.Board().TileEntities[cell])) {
                board::TileUtils::AddBoosterToTile(screen.Context(), screen.Board().TileGos[cell],
                                                   board::BoosterType::Horizontal);
            }
        }
        ASSERT_EQ(BoostersOnBoard(screen), 4);
        screen.OnPlayerWon();
        EXPECT_TRUE(f.game->RunUntilIdle(60.0));
        EXPECT_EQ(f.Popups(), Popups{"WinPopup"});
        EXPECT_EQ(f.Screen().Moves().NumRemainingMoves(), 5);
        EXPECT_FALSE(f.Screen().IsPlayingEndGameSequence());
    }
}

// Lost on its first move, so the lose popup offers the pre-game powerups for the replay.
PlayLevel OneMoveShort() {
    PlayLevel level(kTwoChains);
    level.moves = 1;
    level.redGoal = 6;
    return level;
}

bool SuperBombArmed(play::GameScreen& screen) {
    return screen.ArmedPowerup() != nullptr &&
           screen.ArmedPowerup()->Powerup() == PowerupType::SuperBomb;
}

TEST(Pregame, AChoiceIsPaidAndAppliedOnceNotOnEveryLaterStart) {
    PlayOptions options;
    options.prefs = {{systems::OwnedPowerupKey(PowerupType::SuperBomb), 3}};
    PlayFixture f(OneMoveShort(), options);
    ASSERT_TRUE(f.Start());
    f.Swipe({{0, 0}, {1, 0}, {2, 0}});
    f.Press("OutOfMovesPopup", "quit");
    f.Settle();
    ASSERT_EQ(f.Popups(), Popups{"LosePopup"});
    f.Press("LosePopup", "SuperBomb");
    f.Press("LosePopup", "replay");
    f.game->RunFor(1.0);
    EXPECT_EQ(f.Stored(systems::OwnedPowerupKey(PowerupType::SuperBomb)), 2);
    ASSERT_TRUE(SuperBombArmed(f.Screen()));
    EXPECT_EQ(f.Stored(systems::UsePowerupKey(PowerupType::SuperBomb)), 0)
        << "used up as it was applied";

    // A restart from the pause popup, and a fresh start, bring no free bomb.
    f.Press("GameScreen", "settings");
    f.Press("GameSettingsPopup", "restart");
    f.Press("ConfirmationPopup", "accept");
    f.game->RunFor(2.0);
    EXPECT_FALSE(SuperBombArmed(f.Screen()));
    EXPECT_FALSE(f.Screen().IsPowerupOverlayShown());
    EXPECT_EQ(f.Stored(systems::OwnedPowerupKey(PowerupType::SuperBomb)), 2);
}

TEST(Pregame, InputStaysLockedUntilARestartsSequenceEnds) {
    PlayFixture f{PlayLevel(kTwoChains)};
    ASSERT_TRUE(f.Start());
    // Chosen again for the next start, as the start popup would store it.
    f.Prefs().SetInt(systems::UsePowerupKey(PowerupType::FiveMove), 1);
    f.Press("GameScreen", "settings");
    f.Press("GameSettingsPopup", "restart");
    f.Press("ConfirmationPopup", "accept");
    f.game->RunFor(0.2);
    EXPECT_EQ(f.Popups(), Popups{});
    EXPECT_TRUE(f.Screen().Input().Flags().IsInputLocked())
        << "the pause popup's close must not unlock";
    f.game->RunFor(2.8);
    EXPECT_EQ(f.Screen().Moves().NumRemainingMoves(), 10);
    EXPECT_TRUE(f.Screen().HasPregameEnded());
    EXPECT_FALSE(f.Screen().Input().Flags().IsInputLocked());
}

TEST(EndGameAward, ATapReallySkipsTheRest) {
    PlayLevel level({"R R R Y G B", "G B Y B R Y", "R R R G B G", "Y G B Y R B"});
    level.moves = 12;
    level.endGameAward = true;
    PlayFixture f(level);
    ASSERT_TRUE(f.Start());
    f.Swipe({{0, 0}, {1, 0}, {2, 0}}, false);
    while (!f.Screen().IsSkipOverlayShown() && f.game->Time() < 20.0) {
        f.game->Frame();
    }
    f.game->RunFor(1.0);
    ASSERT_GT(f.Screen().Moves().NumRemainingMoves(), 5) << "most of the award is still to come";
    input::PointerState tap;
    tap.wentDown = tap.held = true;
    f.game->Frame(tap);
    ASSERT_TRUE(f.Screen().GetSkipEndGame());
    const double tapped = f.game->Time();
    while (f.Popups() != Popups{"WinPopup"} && f.game->Time() < tapped + 60.0) {
        f.game->Frame();
    }
    ASSERT_EQ(f.Popups(), Popups{"WinPopup"});
    EXPECT_LT(f.game->Time() - tapped, 3.0) << "the rest of the award, hurried";
    EXPECT_FLOAT_EQ(f.Screen().SkipSpeed(), 1.0f);
    EXPECT_EQ(f.Screen().Moves().NumRemainingMoves(), 0);
    // Time runs at its own pace again for the win popup.
    EXPECT_FLOAT_EQ(f.game->Engine().tweens.TimeScale(), 1.0f);
}

}  // namespace
}  // namespace cf::test
