// The session's end of level: the game screen's side of the win and the loss.
#include "board/gameplay_constants.h"
#include "systems/board_session.h"
#include "systems/player_input_system.h"
#include "systems/update_score_system.h"

namespace cf::systems {

std::string_view PlayStateName(PlayState state) {
    switch (state) {
        case PlayState::Playing:
            return "playing";
        case PlayState::Won:
            return "won";
        case PlayState::Lost:
            return "lost";
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // when a new state lacks a case.
    return "playing";
}

void BoardSession::RestartEndOfLevel() {
    Score().OnGameRestarted();
    Input().Flags().UnlockInput();
    playerWon_ = playerLost_ = false;
    popupOpen = false;
    openedPopups_.clear();
    if (const auto level = Level()) {
        Goals().RestartGoal(level->Goals);
    }
    Goals().OnGameRestarted();
}

PlayState BoardSession::Outcome() const {
    // A win takes precedence: the two flags are guarded separately, so an attempt that was lost
    // and then won reads as Won.
    return playerWon_ ? PlayState::Won : playerLost_ ? PlayState::Lost : PlayState::Playing;
}

void BoardSession::OnPlayerWon() {
    // The flag stops a repeated report from scheduling a second popup. It is cleared by
    // InitializeHud and RestartEndOfLevel, which begin a new attempt.
    if (playerWon_) {
        return;
    }
    playerWon_ = true;
    OpenPopupAfter(board::GameplayConstants::WinPopupDelay, "WinPopup");
}

void BoardSession::OnPlayerLost() {
    if (playerLost_) {
        return;
    }
    playerLost_ = true;
    OpenPopupAfter(board::GameplayConstants::OutOfMovesPopupDelay, "OutOfMovesPopup");
}

// Has no once-only guard, unlike OnPlayerWon: each call counts a step and schedules its own popup.
void BoardSession::AdvanceEndGameSequence() {
    ++endGameSteps_;
    playingEndGameSequence = false;
    // Also puts skipSpeed back to 1.0, so the faster pace does not outlast the award.
    SetSkipEndGame(false);
    OpenPopupAfter(board::GameplayConstants::WinPopupDelay, "WinPopup");
}

void BoardSession::OpenPopupAfter(float seconds, std::string name) {
    // The name is captured by copy because the callback runs after this method has returned. Until
    // then popupOpen stays false, so Outcome can already say Won or Lost while no popup is up.
    // Once set, popupOpen lets BoardIdle accept locked input.
    engine_.sequencer.After(seconds,
                            [this, name] {
                                openedPopups_.push_back(name);
                                popupOpen = true;
                            },
                            {.name = name});
}

void BoardSession::SetSkipEndGame(bool skip) {
    skipEnabled = skip;
    // Flag and speed are set together so that they agree; skipping runs at 1.35 times the normal
    // pace.
    skipSpeed = skip ? 1.35f : 1.0f;
}

}  // namespace cf::systems
