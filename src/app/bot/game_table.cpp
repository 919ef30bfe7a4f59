#include "app/bot/game_table.h"

#include "app/bot/board_reading.h"
#include "board/enums.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "play/game_screen.h"
#include "play/level_results.h"
#include "systems/board_session.h"
#include "systems/powerup_arming.h"
#include "systems/update_remaining_moves_ui_system.h"
#include "ui/ui_context.h"

namespace cf::bot {
namespace {

// Simulated seconds a move may take to settle, the end-game award included.
constexpr double kSettleSeconds = 300.0;
// The win is looked for this often while the board settles: the award spends no move for its
// first two and a half seconds.
constexpr double kWatchSeconds = 0.25;

play::HeadlessGameOptions Options(std::shared_ptr<const board::GameConfiguration> config,
                                  int number) {
    play::HeadlessGameOptions options;
    options.config = std::move(config);
    options.levelNumber = number;
    return options;
}

}  // namespace

GameTable::GameTable(std::shared_ptr<const board::GameConfiguration> config,
                     std::shared_ptr<board::LevelData> level)
    : config_(config), level_(std::move(level)), game_(Options(config, level_->Number)) {
    game_.ProvideLevel(level_);
    game_.SetFastForward(true);
}

play::GameScreen& GameTable::Screen() {
    return *game_.Screen();
}

bool GameTable::Start() {
    return game_.StartLevel() && Settle();
}

BotBoard GameTable::Look() {
    play::GameScreen& screen = Screen();
    BotBoard board = ReadBoard(BoardSources{.world = screen.World(),
                                            .scene = screen.Scene(),
                                            .board = screen.Board(),
                                            .goals = screen.Goals(),
                                            .movesLeft = screen.Moves().NumRemainingMoves(),
                                            .score = screen.GetGameState().Score,
                                            .level = level_.get(),
                                            .config = *config_});
    // The powerup bar and the panels may lie over cells at the board's edges.
    ui::UiContext& ui = game_.Shell().Context();
    for (int cell = 0; cell < static_cast<int>(board.cells.size()); ++cell) {
        const render::Vec2 point = screen.CellScreenPoint(board.X(cell), board.Y(cell));
        const render::Vec2 canvas = ui.canvas.ScreenToCanvas(point);
        board.cells[static_cast<std::size_t>(cell)].pressable =
            ui.pointer.HitTest(ui.scene, {canvas.x, canvas.y}).IsNull();
    }
    return board;
}

PlayOutcome GameTable::Outcome() {
    if (game_.Screen() == nullptr) {
        return PlayOutcome::Lost;
    }
    switch (Screen().Outcome()) {
        case systems::PlayState::Won:
            return PlayOutcome::Won;
        case systems::PlayState::Lost:
            return PlayOutcome::Lost;
        case systems::PlayState::Playing:
            break;
    }
    return PlayOutcome::Playing;
}

void GameTable::Step(int cell, bool down, bool up) {
    const board::BoardArrays& board = Screen().Board();
    const render::Vec2 point = Screen().CellScreenPoint(board.X(cell), board.Y(cell));
    input::PointerState pointer;
    pointer.x = point.x;
    pointer.y = point.y;
    pointer.wentDown = down;
    pointer.held = !up;
    pointer.wentUp = up;
    game_.Frame(pointer);
}

bool GameTable::Play(const BotAction& action) {
    if (action.cells.empty() || game_.Screen() == nullptr) {
        return false;
    }
    if (action.kind == BotAction::Kind::Powerup) {
        // The button pays one; the bot is given one to pay with.
        prefs::Preferences& stored = prefs::Current();
        const std::string owned = systems::OwnedPowerupKey(action.powerup);
        stored.SetInt(owned, stored.GetInt(owned) + 1);
        const scene::ObjectId button = Screen().FindButton(board::EnumName(action.powerup));
        if (button.IsNull()) {
            log::Error("bot: the level shows no " + std::string(board::EnumName(action.powerup)) +
                       " button");
            return false;
        }
        game_.Click(button);
        if (!Settle() || !Screen().IsWaitingForPowerupTap()) {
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

void GameTable::NoteWin() {
    if (!movesAtWin_ && game_.Screen() != nullptr && Screen().PlayerWon()) {
        movesAtWin_ = Screen().Moves().NumRemainingMoves();
    }
}

bool GameTable::Settle() {
    const double end = game_.Time() + kSettleSeconds;
    while (!game_.RunUntilIdle(kWatchSeconds)) {
        NoteWin();
        if (game_.Time() >= end || game_.Screen() == nullptr) {
            return false;
        }
    }
    NoteWin();
    return game_.Screen() != nullptr;
}

int GameTable::Score() {
    return game_.Screen() == nullptr ? 0 : Screen().GetGameState().Score;
}

int GameTable::Stars() {
    return Outcome() == PlayOutcome::Won ? play::StarsForScore(*level_, Score()) : 0;
}

int GameTable::MovesLeft() {
    if (movesAtWin_) {
        return *movesAtWin_;
    }
    return game_.Screen() == nullptr ? 0 : Screen().Moves().NumRemainingMoves();
}

}  // namespace cf::bot
