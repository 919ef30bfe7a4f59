// The board's state a replay ends on, set against a frame of the same level at rest: why the
// recorder takes it only while a change of screen runs (and at the end), not every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/replay/board_state.h"
#include "board/board_arrays.h"
#include "board/file_utils.h"
#include "platform/prefs/preferences.h"
#include "platform/random/random.h"
#include "play/game_screen.h"
#include "play/headless_game.h"

namespace {

using namespace cf;

// A shipped level of full size, handed to the player.
struct RestingLevel {
    RestingLevel() : game(Options()) {
        if (!game.StartLevel() || !game.RunUntilIdle()) {
            ok = false;
        }
    }
    static play::HeadlessGameOptions Options() {
        play::HeadlessGameOptions options;
        options.seed = 1;
        options.config = board::FileUtils::LoadGameConfiguration();
        options.levelNumber = 40;
        return options;
    }
    play::HeadlessGame game;
    bool ok = true;
};

void BM_ReplayBoardState(benchmark::State& state) {
    RestingLevel level;
    if (!level.ok || level.game.Screen() == nullptr) {
        state.SkipWithError("level 40 did not start");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(replay::BoardState(*level.game.Screen()));
    }
    state.counters["cells"] = level.game.Screen()->Board().CellCount();
}
BENCHMARK(BM_ReplayBoardState)->Unit(benchmark::kMicrosecond);

void BM_RestingFrame(benchmark::State& state) {
    RestingLevel level;
    if (!level.ok) {
        state.SkipWithError("level 40 did not start");
        return;
    }
    for (auto _ : state) {
        level.game.Frame();
    }
}
BENCHMARK(BM_RestingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
