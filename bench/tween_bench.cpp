#include <benchmark/benchmark.h>

#include <vector>

#include "platform/scene/scene.h"
#include "platform/tween/tween_engine.h"

namespace {

using namespace cf;

constexpr float kFrame = 1.0f / 60.0f;

std::vector<scene::ObjectId> Pieces(scene::Scene& scene, int count) {
    const scene::ObjectId board = scene.Create("board");
    std::vector<scene::ObjectId> pieces;
    for (int i = 0; i < count; ++i) {
        pieces.push_back(scene.Create("piece", board));
    }
    return pieces;
}

// Falls the way a refill plays them: one move with a completion per piece, staggered so starts and
// ends land on different frames, played until all have landed.
void BM_TweenFalls(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    scene::Scene scene;
    const std::vector<scene::ObjectId> pieces = Pieces(scene, count);
    tween::TweenEngine engine;
    int landed = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            const scene::ObjectId piece = pieces[static_cast<std::size_t>(i)];
            scene.SetWorldPosition(piece, {static_cast<float>(i % 9), 9.0f, 0.0f});
            engine.Play(tween::MoveTo(piece, {static_cast<float>(i % 9), 0.0f, 0.0f},
                                      0.1f + 0.02f * static_cast<float>(i % 5))
                            .SetDelay(0.01f * static_cast<float>(i / 9))
                            .OnComplete([&landed] { ++landed; }));
        }
        while (engine.ActiveCount() > 0) {
            engine.Update(scene, kFrame);
        }
    }
    benchmark::DoNotOptimize(landed);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenFalls)->Arg(9)->Arg(81);

// Sequences of a move, a scale and a callback per piece, the shape of an effect that flies to a
// goal.
void BM_TweenSequences(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    scene::Scene scene;
    const std::vector<scene::ObjectId> pieces = Pieces(scene, count);
    tween::TweenEngine engine;
    int arrived = 0;
    for (auto _ : state) {
        for (const scene::ObjectId piece : pieces) {
            scene.SetWorldPosition(piece, {0, 0, 0});
            scene.SetLocalScale(piece, {1, 1, 1});
            tween::Sequence sequence;
            sequence.Append(tween::MoveTo(piece, {5, 5, 0}, 0.3f))
                .Join(tween::ScaleTo(piece, 0.5f, 0.2f))
                .AppendCallback([&arrived] { ++arrived; })
                .SetTarget(piece);
            engine.Play(std::move(sequence));
        }
        while (engine.ActiveCount() > 0) {
            engine.Update(scene, kFrame);
        }
    }
    benchmark::DoNotOptimize(arrived);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenSequences)->Arg(9)->Arg(81);

}  // namespace
