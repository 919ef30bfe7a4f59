#include "app/bot/game_table.h"

#include "app/bot/board_reading.h"
#include "app/bot/pointer_path.h"
#include "board/enums.h"
#include "platform/log/log.h"
#include "play/game_screen.h"
#include "play/level_results.h"
#include "systems/board_session.h"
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
                                  int number, std::uint64_t seed) {
    play::HeadlessGameOptions options;
    options.config = std::move(config);
    options.levelNumber = number;
    options.seed = seed;
    return options;
}

}  // namespace

GameTable::GameTable(std::shared_ptr<const board::GameConfiguration> config,
                     std::shared_ptr<board::LevelData> level, std::uint64_t seed)
    : config_(config), level_(std::move(level)), game_(Options(config, level_->Number, seed)) {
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
    BotBoard board = ReadBoard(screen.Rig(), level_.get(), *config_);
    // The powerup bar and the panels may lie over cells at the board's edges.
    ui::UiContext& ui = game_.Shell().Context();
    std::vector<ui::Vec2> points;
    points.reserve(board.cells.size());
    for (int cell = 0; cell < static_cast<int>(board.cells.size()); ++cell) {
        const render::Vec2 point = screen.CellScreenPoint(board.X(cell), board.Y(cell));
        const render::Vec2 canvas = ui.canvas.ScreenToCanvas(point);
        points.push_back({canvas.x, canvas.y});
    }
    const std::vector<bool> covered = ui.pointer.Covered(ui.scene, points);
    for (std::size_t cell = 0; cell < board.cells.size(); ++cell) {
        board.cells[cell].pressable = !covered[cell];
    }
    return board;
}

PlayOutcome GameTable::Outcome() {
    if (game_.Screen() == nullptr) {
        return PlayOutcome::Lost;
    }
    return OutcomeOf(Screen().Outcome());
}

void GameTable::Step(int cell, bool down, bool up) {
    game_.Frame(PointerAtCell(Screen().Rig(), cell, down, up));
}

bool GameTable::Play(const BotAction& action) {
    if (action.cells.empty() || game_.Screen() == nullptr) {
        return false;
    }
    const PointerStep step = [this](int cell, bool down, bool up) { Step(cell, down, up); };
    if (action.kind == BotAction::Kind::Powerup) {
        GiveOnePowerup(game_.Services().prefs, action.powerup);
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
        TapCell(action.cells.front(), step);
        return Settle();
    }
    SwipeCells(action.cells, step);
    return Settle();
}

void GameTable::NoteWin() {
    // Only the first sighting is kept. If a win is seen with 7 moves left and the award then
    // spends them, later calls leave the 7 alone.
    if (!movesAtWin_ && game_.Screen() != nullptr && Screen().PlayerWon()) {
        movesAtWin_ = Screen().Moves().NumRemainingMoves();
    }
}

bool GameTable::Settle() {
    // The limit is in simulated time, counted from the start of this call, so the speed of the
    // machine does not matter.
    const double end = game_.Time() + kSettleSeconds;
    while (!game_.RunUntilIdle(kWatchSeconds)) {
        NoteWin();
        if (game_.Time() >= end || game_.Screen() == nullptr) {
            return false;
        }
    }
    // The slice that ends idle skips the loop body, so a win reached in it is noted here.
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
    // Once a win is noted, its count takes precedence over the live counter, which the award runs
    // down.
    if (movesAtWin_) {
        return *movesAtWin_;
    }
    return game_.Screen() == nullptr ? 0 : Screen().Moves().NumRemainingMoves();
}

}  // namespace cf::bot
