#include "app/bot/bot_play.h"

#include <string>

#include "app/bot/bot_strategy.h"
#include "app/bot/game_table.h"

namespace cf::bot {
namespace {

// No level lasts this long; a play that does has stopped making progress.
constexpr int kMaxActions = 1000;
// Chains in a row that the board did not take (no move spent) before the play is given up.
constexpr int kMaxRefused = 3;

// The SplitMix64 steps: add an odd constant, then shift, xor and multiply, wrapping at 64 bits.
// Each step can be undone, so different inputs give different outputs, and close inputs such as 1
// and 2 end up far from alike.
std::uint64_t Mix(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

std::string GoalsLeft(const BotBoard& board) {
    std::string text;
    for (const BotGoal& goal : board.goals) {
        text += (text.empty() ? "" : " ") + std::to_string(goal.remaining);
    }
    return text;
}

std::string Ingredients(const BotBoard& board) {
    std::string text;
    for (int cell = 0; cell < static_cast<int>(board.cells.size()); ++cell) {
        if (board.At(cell).kind == PieceKind::Collectible) {
            // Only the first find adds the heading, so the text reads ", ingredients at 2,0 5,3",
            // or stays empty when there are none.
            text += (text.empty() ? ", ingredients at" : "") + std::string(" ") +
                    std::to_string(board.X(cell)) + "," + std::to_string(board.Y(cell));
        }
    }
    return text;
}

// Call it between Choose and Play: the strategy's last value and chain count belong to the latest
// choice, and the moves and goals shown are those before the action.
void Trace(std::ostream& out, PlayTable& table, const BotAction& action,
           const BotStrategy& strategy, int actions) {
    const BotBoard board = table.Look();
    out << "move " << actions << ": "
        << (action.kind == BotAction::Kind::Chain ? "chain"
                                                  : std::string(board::EnumName(action.powerup)));
    for (const int cell : action.cells) {
        out << ' ' << board.X(cell) << ',' << board.Y(cell);
    }
    const MoveValue& value = strategy.LastValue();
    out << " | of " << strategy.LastChainCount() << " chains, goals " << value.goals << ", booster "
        << value.boosterMade << ", cleared " << value.cleared << (value.wins ? ", wins" : "")
        << " | moves left " << board.movesLeft << ", goals left " << GoalsLeft(board)
        << Ingredients(board) << std::endl;
}

}  // namespace

// Mixing after each number keeps its place significant. A plain xor would give level 1, play 2 the
// same seed as level 2, play 1.
std::uint64_t PlaySeed(std::uint64_t seed, int level, int play) {
    return Mix(Mix(Mix(seed) ^ static_cast<std::uint64_t>(level)) ^
               static_cast<std::uint64_t>(play));
}

PlayResult PlayToEnd(PlayTable& table, std::uint64_t seed, const PlayOptions& options) {
    PlayResult result;
    BotStrategy strategy(seed, {options.search, options.usePowerups});
    result.moves = table.MovesLeft();
    int refused = 0;
    for (int actions = 0; table.Outcome() == PlayOutcome::Playing; ++actions) {
        // Reaching either limit gives no action, just as a board without moves does, so both end
        // the play as stalled.
        const std::optional<BotAction> action = actions < kMaxActions && refused < kMaxRefused
                                                    ? strategy.Choose(table.Look())
                                                    : std::nullopt;
        if (!action) {
            result.stalled = true;
            break;
        }
        const int movesBefore = table.MovesLeft();
        if (options.trace != nullptr) {
            Trace(*options.trace, table, *action, strategy, actions);
        }
        if (action->kind == BotAction::Kind::Powerup) {
            ++result.powerupsUsed;
        }
        if (!table.Play(*action)) {
            result.stalled = true;
            break;
        }
        // A chain that ends the level is not counted as refused, even if the move count stands
        // still. A powerup resets the run.
        const bool refusedChain = action->kind == BotAction::Kind::Chain &&
                                  table.MovesLeft() == movesBefore &&
                                  table.Outcome() == PlayOutcome::Playing;
        refused = refusedChain ? refused + 1 : 0;
    }
    result.won = table.Outcome() == PlayOutcome::Won;
    result.movesLeft = table.MovesLeft();
    result.movesUsed = result.moves - result.movesLeft;
    result.score = table.Score();
    result.stars = table.Stars();
    return result;
}

PlayResult PlayLevel(std::shared_ptr<const board::GameConfiguration> config,
                     const board::LevelData& level, int play, const PlayOptions& options) {
    const std::uint64_t seed = PlaySeed(options.seed, level.Number, play);
    auto record = std::make_shared<board::LevelData>(level);
    if (options.moves) {
        record->Moves = *options.moves;
    }
    GameTable table(std::move(config), record, seed);
    PlayResult result;
    if (table.Start()) {
        result = PlayToEnd(table, seed, options);
    } else {
        result.stalled = true;
    }
    result.level = level.Number;
    result.play = play;
    return result;
}

}  // namespace cf::bot
