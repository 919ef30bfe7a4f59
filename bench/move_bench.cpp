#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "board/events.h"
#include "board/game_configuration.h"
#include "board/level_data.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/random/random.h"
#include "systems/board_session.h"

namespace {

using namespace cf;

constexpr int kSide = 9;

// One colour only, so every refill keeps a five-tile chain along the bottom row.
std::shared_ptr<board::LevelData> OneColourLevel() {
    auto level = std::make_shared<board::LevelData>();
    level->Number = 900;
    level->Width = kSide;
    level->Height = kSide;
    level->Moves = 1'000'000;
    level->Tiles.resize(kSide * kSide);
    level->AvailableColors = {board::ColorTileType::Color1};
    return level;
}

// Press, drag and release at a cell's centre, one frame each.
void Step(systems::BoardSession& session, int x, int y, bool down, bool up) {
    const render::Vec2 point = session.CellScreenPoint(x, y);
    input::PointerState pointer;
    pointer.x = point.x;
    pointer.y = point.y;
    pointer.wentDown = down;
    pointer.held = !up;
    pointer.wentUp = up;
    session.Frame(pointer);
}

// A five-tile chain on a 9 x 9 board, through gravity, refill and the fall until the board is
// idle again.
void BM_FiveTileMove(benchmark::State& state) {
    auto previous = prefs::Install(std::make_unique<prefs::Preferences>());
    random::Seed(1);
    auto config = std::make_shared<board::GameConfiguration>();
    config->DefaultZoomLevel = 1.0f;
    systems::BoardSession session(config);
    session.ProvideLevel(OneColourLevel());
    if (!session.StartLevel(900)) {
        state.SkipWithError("the benchmark level cannot be built");
        return;
    }
    std::vector<ecs::Entity> events;
    const long long framesBefore = session.FrameCount();
    for (auto _ : state) {
        Step(session, 0, kSide - 1, true, false);
        for (int x = 1; x < 5; ++x) {
            Step(session, x, kSide - 1, false, false);
        }
        Step(session, 4, kSide - 1, false, true);
        if (!session.RunUntilIdle(5.0)) {
            state.SkipWithError("the board did not settle");
            break;
        }
        // What the goal trackers would consume.
        state.PauseTiming();
        session.World().Query<ecs::With<board::TileDestroyedEvent>>().Collect(events);
        for (const ecs::Entity event : events) {
            session.World().Destroy(event);
        }
        session.EventLog().Clear();
        session.Sounds().Clear();
        state.ResumeTiming();
    }
    state.counters["moves/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames/move"] =
        static_cast<double>(session.FrameCount() - framesBefore) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    prefs::Install(std::move(previous));
}
BENCHMARK(BM_FiveTileMove)->Unit(benchmark::kMicrosecond);

}  // namespace
