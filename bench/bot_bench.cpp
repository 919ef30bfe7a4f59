#include <benchmark/benchmark.h>

#include "app/bot/bot_board.h"
#include "app/bot/bot_strategy.h"
#include "platform/random/random.h"

namespace {

using namespace cf;

// A 9 x 9 board of `colours` colours with a tile goal, as the bot sees a mid-game board; with
// `boosters`, every seventh tile holds one and a blast may set off others.
bot::BotBoard RandomBoard(int colours, bool boosters = false) {
    random::Generator generator(7);
    bot::BotBoard board;
    board.width = 9;
    board.height = 9;
    board.cells.resize(81);
    for (bot::BotCell& cell : board.cells) {
        cell.kind = bot::PieceKind::Tile;
        cell.chainable = true;
        cell.color = static_cast<board::ColorTileType>(generator.Int(colours));
    }
    for (std::size_t i = 3; boosters && i < board.cells.size(); i += 7) {
        board.cells[i].boosters.push_back(static_cast<board::BoosterType>(generator.Int(8)));
    }
    board.goals.push_back({.type = board::GoalType::CollectTiles,
                           .amount = 30,
                           .remaining = 30,
                           .color = board::ColorTileType::Color1});
    board.movesLeft = 20;
    return board;
}

// One choice of the bot: the chain search, every chain's value and the look a move ahead.
void BM_BotChoice(benchmark::State& state) {
    const bot::BotBoard board = RandomBoard(static_cast<int>(state.range(0)));
    bot::BotStrategy strategy(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(strategy.Choose(board));
    }
    state.counters["chains"] = strategy.LastChainCount();
}
BENCHMARK(BM_BotChoice)->Arg(3)->Arg(4)->Arg(6)->Unit(benchmark::kMicrosecond);

// The same with boosters about, whose chain reactions the values follow.
void BM_BotChoiceWithBoosters(benchmark::State& state) {
    const bot::BotBoard board = RandomBoard(static_cast<int>(state.range(0)), true);
    bot::BotStrategy strategy(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(strategy.Choose(board));
    }
    state.counters["chains"] = strategy.LastChainCount();
}
BENCHMARK(BM_BotChoiceWithBoosters)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
