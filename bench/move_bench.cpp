#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/bot/pointer_path.h"
#include "board/components.h"
#include "board/entity_binding.h"
#include "board/events.h"
#include "board/game_configuration.h"
#include "board/level_data.h"
#include "board/tile_utils.h"
#include "platform/prefs/preferences.h"
#include "platform/random/random.h"
#include "platform/services/game_services.h"
#include "systems/board_session.h"
#include "systems/booster_resolution_system.h"

namespace {

using namespace cf;

constexpr int kSide = 9;
constexpr int kBottom = kSide - 1;

// One colour only, so every refill keeps a five-tile chain along the bottom row. A goal that is
// never met keeps the level going.
std::shared_ptr<board::LevelData> OneColourLevel() {
    auto level = std::make_shared<board::LevelData>();
    level->Number = 900;
    level->Width = kSide;
    level->Height = kSide;
    level->Moves = 1'000'000;
    level->Star1Score = 1'000'000;
    level->Star2Score = 2'000'000;
    level->Star3Score = 3'000'000;
    level->Tiles.resize(kSide * kSide);
    level->AvailableColors = {board::ColorTileType::Color1};
    board::LevelGoalData goal;
    goal.Type = board::GoalType::CollectTiles;
    goal.ColorTileType = board::ColorTileType::Color2;
    goal.Amount = 1'000'000;
    level->Goals = {goal};
    return level;
}

// boosterLength: the shortest chain that earns a booster (the longer kinds follow it).
std::shared_ptr<board::GameConfiguration> Configuration(int boosterLength) {
    auto config = std::make_shared<board::GameConfiguration>();
    config->DefaultZoomLevel = 1.0f;
    config->DefaultTileScore = 20;
    config->SuperTileScore = 30;
    config->NumTilesNeededForDiagonalBooster = boosterLength;
    config->NumTilesNeededForRegularBooster = boosterLength + 1;
    config->NumTilesNeededForCrossBooster = boosterLength + 2;
    config->NumTilesNeededForXBooster = boosterLength + 3;
    config->NumTilesNeededForStarBooster = boosterLength + 5;
    return config;
}

// Press, drag and release at a cell's centre, one frame each.
void Step(systems::BoardSession& session, int x, int y, bool down, bool up) {
    session.Frame(bot::PointerAt(session.CellScreenPoint(x, y), down, up));
}

void FiveTileChainAlongTheBottom(systems::BoardSession& session) {
    Step(session, 0, kBottom, true, false);
    for (int x = 1; x < 5; ++x) {
        Step(session, x, kBottom, false, false);
    }
    Step(session, 4, kBottom, false, true);
}

// Puts a booster on the tile at (x, y) unless it carries one.
void EnsureBooster(systems::BoardSession& session, int x, int y, board::BoosterType type) {
    const scene::ObjectId tile =
        session.Board().TileGos[static_cast<std::size_t>(session.Board().Index(x, y))];
    board::TileUtils::AddBoosterToTile(session.Context(), tile, type);
}

// What the tests and the bot see of a run: a session on the one-colour level. Arg 1 steps from
// due event to due event (fast-forward), arg 0 frame by frame at 60 Hz.
class MoveBench {
public:
    MoveBench(benchmark::State& state, int boosterLength)
        : services_(1), session_(services_.Services(), Configuration(boosterLength)) {
        session_.ProvideLevel(OneColourLevel());
        ok_ = session_.StartLevel(900);
        if (!ok_) {
            state.SkipWithError("the benchmark level cannot be built");
        }
        session_.SetFastForward(state.range(0) != 0);
        framesBefore_ = session_.FrameCount();
    }

    bool Ok() const { return ok_; }
    systems::BoardSession& Session() { return session_; }

    bool Settle(benchmark::State& state) {
        if (!session_.RunUntilIdle(30.0)) {
            state.SkipWithError("the board did not settle");
            return false;
        }
        return true;
    }

    // Between moves, outside the timing: the logs a run would read.
    void Drain() {
        session_.EventLog().Clear();
        session_.Sounds().Clear();
    }

    void Report(benchmark::State& state) {
        state.counters["moves/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
        state.counters["frames/move"] =
            static_cast<double>(session_.FrameCount() - framesBefore_) /
            static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    }

private:
    GameServicesStore services_;
    systems::BoardSession session_;
    bool ok_ = false;
    long long framesBefore_ = 0;
};

// A five-tile chain on a 9 x 9 board, through gravity, refill and the fall until the board is
// idle again. No chain here is long enough for a booster.
void BM_FiveTileMove(benchmark::State& state) {
    MoveBench bench(state, 100);
    if (!bench.Ok()) {
        return;
    }
    for (auto _ : state) {
        FiveTileChainAlongTheBottom(bench.Session());
        if (!bench.Settle(state)) {
            break;
        }
        state.PauseTiming();
        bench.Drain();
        state.ResumeTiming();
    }
    bench.Report(state);
}
BENCHMARK(BM_FiveTileMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// A fixed count, for profiles that compare per-move figures (the first moves fill the pools).
BENCHMARK(BM_FiveTileMove)->Arg(1)->Iterations(400)->Unit(benchmark::kMicrosecond);

// One frame of a settled board with nothing to do: what every frame of a move costs at least.
void BM_IdleFrame(benchmark::State& state) {
    MoveBench bench(state, 100);
    if (!bench.Ok() || !bench.Settle(state)) {
        return;
    }
    for (auto _ : state) {
        bench.Session().Frame();
    }
}
BENCHMARK(BM_IdleFrame)->Arg(0);

// The same chain catching a horizontal booster, whose blast along the bottom row catches a
// vertical one: two blasts, each followed by its wait, a fall and a refill; then the chain's own
// booster (five tiles make one) is placed on its last cell and goes off in the next move.
void BM_BoosterChainReactionMove(benchmark::State& state) {
    MoveBench bench(state, 5);
    if (!bench.Ok()) {
        return;
    }
    systems::BoardSession& session = bench.Session();
    int blasts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EnsureBooster(session, 2, kBottom, board::BoosterType::Horizontal);
        EnsureBooster(session, 7, kBottom, board::BoosterType::Vertical);
        state.ResumeTiming();
        FiveTileChainAlongTheBottom(session);
        if (!bench.Settle(state)) {
            break;
        }
        state.PauseTiming();
        for (const auto& event : session.EventLog().Events()) {
            const auto* tile = std::get_if<board::TileDestroyedEvent>(&event);
            blasts += tile != nullptr && tile->Special && tile->Position == kBottom * kSide ? 1 : 0;
        }
        bench.Drain();
        state.ResumeTiming();
    }
    bench.Report(state);
    // Bottom-left cell cleared by a blast: at least once per move when the reaction happened.
    state.counters["rowBlasts/move"] =
        static_cast<double>(blasts) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_BoosterChainReactionMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoosterChainReactionMove)->Arg(1)->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace
