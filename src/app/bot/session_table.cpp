#include "app/bot/session_table.h"

#include "app/bot/board_reading.h"
#include "app/bot/pointer_path.h"
#include "play/level_results.h"
#include "systems/powerup_arming.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace cf::bot {
namespace {

// Simulated seconds a move may take to settle: a long booster chain reaction takes a few.
constexpr double kSettleSeconds = 120.0;

}  // namespace

BotBoard ReadBoard(systems::BoardSession& session, const board::GameConfiguration& config) {
    return ReadBoard(session.Rig(), session.Level().get(), config);
}

SessionTable::SessionTable(std::shared_ptr<const board::GameConfiguration> config,
                           std::shared_ptr<board::LevelData> level, std::uint64_t seed)
    : config_(std::move(config)),
      level_(std::move(level)),
      services_(seed),
      session_(services_.Services(), config_) {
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
    return OutcomeOf(session_.Outcome());
}

void SessionTable::Step(int cell, bool down, bool up) {
    session_.Frame(PointerAtCell(session_.Rig(), cell, down, up));
}

bool SessionTable::Play(const BotAction& action) {
    if (action.cells.empty()) {
        return false;
    }
    const PointerStep step = [this](int cell, bool down, bool up) { Step(cell, down, up); };
    if (action.kind == BotAction::Kind::Powerup) {
        GiveOnePowerup(services_.Prefs(), action.powerup);
        if (!systems::ArmInLevelPowerup(session_.World(), session_, action.powerup)) {
            return false;
        }
        if (!Settle()) {
            return false;
        }
        TapCell(action.cells.front(), step);
        return Settle();
    }
    SwipeCells(action.cells, step);
    return Settle();
}

bool SessionTable::Settle() {
    // One run covers the whole allowance; there is no award to watch for, so it needs no slices.
    return session_.RunUntilIdle(kSettleSeconds);
}

int SessionTable::Score() {
    return session_.GetGameState().Score;
}

int SessionTable::Stars() {
    if (session_.Outcome() != systems::PlayState::Won) {
        return 0;
    }
    return play::StarsForScore(*level_, Score());
}

int SessionTable::MovesLeft() {
    // The live counter is enough after a win, as no award spends the moves that are left.
    return session_.Moves().NumRemainingMoves();
}

}  // namespace cf::bot
