// The session's goals, score and end of level: the HUD widgets, the systems that count and
// decide, and the game screen's side of the win and the loss.
#include "board/gameplay_constants.h"
#include "systems/board_session.h"
#include "systems/check_win_condition_system.h"
#include "systems/game_progression_system.h"
#include "systems/goal_trackers.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/skip_end_game_system.h"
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

void BoardSession::AddEndOfLevelSystems() {
    using ecs::SystemGroup;
    score_ = &engine_.systems.Add<UpdateScoreSystem>(SystemGroup::Simulation);
    checkWin_ = &engine_.systems.Add<CheckWinConditionSystem>(SystemGroup::Simulation);
    skipEndGame_ = &engine_.systems.Add<SkipEndGameSystem>(SystemGroup::Simulation);
    // No pointer is kept, as the session's initialize and restart steps do not address this
    // system.
    engine_.systems.Add<GameProgressionSystem>(SystemGroup::Simulation);
    goalTrackers_ = {
        &engine_.systems.Add<CollectTilesGoalTrackingSystem>(SystemGroup::Simulation),
        &engine_.systems.Add<CollectSlotsGoalTrackingSystem>(SystemGroup::Simulation),
        &engine_.systems.Add<CollectBlockersGoalTrackingSystem>(SystemGroup::Simulation),
        &engine_.systems.Add<CollectCollectiblesGoalTrackingSystem>(SystemGroup::Simulation),
        &engine_.systems.Add<CollectBasketsGoalTrackingSystem>(SystemGroup::Simulation),
        &engine_.systems.Add<CollectTimeBombsGoalTrackingSystem>(SystemGroup::Simulation),
        &engine_.systems.Add<CollectButterfliesGoalTrackingSystem>(SystemGroup::Simulation),
    };
}

// The skip system stays off: the award's skip overlay switches it on.
void BoardSession::InitializeEndOfLevelSystems() {
    for (GoalTrackingSystem* tracker : goalTrackers_) {
        tracker->enabled = true;
        // The trackers get the board arrays before StartLevel runs the frame that builds the
        // level, so the cells are not yet this level's when Initialize is called.
        tracker->Initialize(context_, Board(), *goalsWidget_);
    }
    score_->enabled = true;
    checkWin_->enabled = true;
    score_->Initialize(*scoreWidget_, gameState_, *config_);
    checkWin_->Initialize(
        {*this, *goalsWidget_, *input_, *moves_, *spawners_, *plots_, *butterflies_});
    skipEndGame_->Initialize(*this);
}

void BoardSession::InitializeHud(const std::shared_ptr<board::LevelData>& level) {
    goalsWidget_->Initialize(level, tilePools_);
    scoreWidget_->Initialize(*level);
    // Assigned in place, so the object keeps its address and references to it stay valid across
    // levels.
    gameState_ = GameState{};
    playerWon_ = playerLost_ = false;
}

// Clears the attempt's outcome and popups without touching the HUD's level setup, which
// InitializeHud does on a fresh start.
void BoardSession::RestartEndOfLevel() {
    score_->OnGameRestarted();
    input_->UnlockInput();
    playerWon_ = playerLost_ = false;
    popupOpen = false;
    openedPopups_.clear();
    // Without a level record there are no goals to restore, so only the general widget reset below
    // runs.
    if (const auto level = Level()) {
        goalsWidget_->RestartGoal(level->Goals);
    }
    goalsWidget_->OnGameRestarted();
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
