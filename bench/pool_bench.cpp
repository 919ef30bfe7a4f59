#include <benchmark/benchmark.h>

#include <memory>

#include "board/board_context.h"
#include "board/game_configuration.h"
#include "board/level_data.h"
#include "board/particle_pools.h"
#include "board/tile_pools.h"
#include "platform/prefs/preferences.h"
#include "platform/random/random.h"
#include "platform/scene/object_pool.h"
#include "platform/services/game_services.h"
#include "systems/board_session.h"

namespace {

using namespace cf;

// The number is the one StartLevel is given below, and Tiles has one entry for each of the 5 x 5
// cells.
std::shared_ptr<board::LevelData> SmallLevel() {
    auto level = std::make_shared<board::LevelData>();
    level->Number = 901;
    level->Width = 5;
    level->Height = 5;
    level->Moves = 10;
    level->Star1Score = 1'000;
    level->Star2Score = 2'000;
    level->Star3Score = 3'000;
    level->Tiles.resize(25);
    level->AvailableColors = {board::ColorTileType::Color1, board::ColorTileType::Color2};
    board::LevelGoalData goal;
    goal.Type = board::GoalType::CollectTiles;
    goal.ColorTileType = board::ColorTileType::Color2;
    goal.Amount = 100;
    level->Goals = {goal};
    return level;
}

// Out of line so that a profiler can count it alone.
[[gnu::noinline]] void RoundTrip(scene::Scene& scene, board::TilePools& tiles,
                                 board::ParticlePools& particles, bool withParticle) {
    const scene::ObjectId tile = tiles.colorTilePools.Get(board::ColorTileType::Color1);
    scene.SetWorldPosition(tile, {1.0f, 2.0f, 0.0f});
    scene::ReturnToPool(scene, tile);
    if (withParticle) {
        const scene::ObjectId effect = particles.colorTilePools.Get(board::ColorTileType::Color1);
        scene.SetWorldPosition(effect, {1.0f, 2.0f, 0.0f});
        scene::ReturnToPool(scene, effect);
    }
}

// A piece's round trip through its pool as a move makes it: taken for the refill, moved, and
// returned when it is cleared; the particle it leaves behind goes the same way.
void BM_PieceRoundTrip(benchmark::State& state) {
    GameServicesStore services(1);
    systems::BoardSession session(services.Services(),
                                  std::make_shared<board::GameConfiguration>());
    session.ProvideLevel(SmallLevel());
    if (!session.StartLevel(901)) {
        state.SkipWithError("the level cannot be built");
        return;
    }
    scene::Scene& scene = session.Scene();
    board::TilePools& tiles = session.Context().tilePools;
    board::ParticlePools& particles = session.Context().particlePools;
    const bool withParticle = state.range(0) != 0;
    for (auto _ : state) {
        RoundTrip(scene, tiles, particles, withParticle);
    }
}
BENCHMARK(BM_PieceRoundTrip)->Arg(0)->Arg(1);

}  // namespace
