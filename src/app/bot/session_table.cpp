#include "app/bot/session_table.h"

#include "app/bot/board_reading.h"
#include "platform/prefs/preferences.h"
#include "systems/powerup_arming.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace cf::bot {
namespace {

// Simulated seconds a move may take to settle: a long booster chain reaction takes a few.
constexpr double kSettleSeconds = 120.0;

}  // namespace

BotBoard ReadBoard(systems::BoardSession& session, const board::GameConfiguration& config) {
    const auto level = session.Level();
    return ReadBoard(BoardSources{.world = session.World(),
                                  .scene = session.Scene(),
                                  .board = session.Board(),
                                  .goals = session.Goals(),
                                  .movesLeft = session.Moves().NumRemainingMoves(),
                                  .score = session.GetGameState().Score,
                                  .level = level.get(),
                                  .config = config});
}

SessionTable::SessionTable(std::shared_ptr<const board::GameConfiguration> config,
                           std::shared_ptr<board::LevelData> level)
    : config_(std::move(config)), level_(std::move(level)), session_(config_) {
    session_.ProvideLevel(level_);
    session_.SetFastForward(true);
}

bool SessionTable::Start() {
    return session_.StartLevel(level_->Number) && Settle();
}

BotBoard SessionTable::Look() {
    return ReadBoard(session_, *config_);
}

PlayOutcome SessionTable::Outcome() {
    switch (session_.Outcome()) {
        case systems::PlayState::Won:
            return PlayOutcome::Won;
        case systems::PlayState::Lost:
            return PlayOutcome::Lost;
        case systems::PlayState::Playing:
            break;
    }
    return PlayOutcome::Playing;
}

void SessionTable::Step(int cell, bool down, bool up) {
    const board::BoardArrays& board = session_.Board();
    const render::Vec2 point = session_.CellScreenPoint(board.X(cell), board.Y(cell));
    input::PointerState pointer;
    pointer.x = point.x;
    pointer.y = point.y;
    pointer.wentDown = down;
    pointer.held = !up;
    pointer.wentUp = up;
    session_.Frame(pointer);
}

bool SessionTable::Play(const BotAction& action) {
    if (action.cells.empty()) {
        return false;
    }
    if (action.kind == BotAction::Kind::Powerup) {
        // The button pays one; the bot is given one to pay with.
        prefs::Preferences& stored = prefs::Current();
        const std::string owned = systems::OwnedPowerupKey(action.powerup);
        stored.SetInt(owned, stored.GetInt(owned) + 1);
        if (!systems::ArmInLevelPowerup(session_.World(), session_, action.powerup)) {
            return false;
        }
        if (!Settle()) {
            return false;
        }
        Step(action.cells.front(), true, false);
        Step(action.cells.front(), false, true);
        return Settle();
    }
    Step(action.cells.front(), true, false);
    for (std::size_t i = 1; i < action.cells.size(); ++i) {
        Step(action.cells[i], false, false);
    }
    Step(action.cells.back(), false, true);
    return Settle();
}

bool SessionTable::Settle() {
    return session_.RunUntilIdle(kSettleSeconds);
}

int SessionTable::Score() {
    return session_.GetGameState().Score;
}

int SessionTable::Stars() {
    if (session_.Outcome() != systems::PlayState::Won) {
        return 0;
    }
    const int score = Score();
    return score >= level_->Star3Score   ? 3
           : score >= level_->Star2Score ? 2
           : score >= level_->Star1Score ? 1
                                         : 0;
}

int SessionTable::MovesLeft() {
    return session_.Moves().NumRemainingMoves();
}

}  // namespace cf::bot
