/*
 * Times the entity store on worlds filled by one helper with 10,000 entities that have a position
 * and a velocity. The benchmarks cover filtered iteration, walking a stored query for its handles,
 * asking a query that matches nothing, creating and destroying entities in batches, and a tag that
 * comes and goes through a command buffer. Each builds its own world before its timed loop, so the
 * setup is not measured.
 */
#include <benchmark/benchmark.h>

#include "platform/ecs/ecs.h"

namespace {

using cf::ecs::CommandBuffer;
using cf::ecs::Entity;
using cf::ecs::With;
using cf::ecs::Without;
using cf::ecs::World;

struct Position {
    float x = 0.0f;
    float y = 0.0f;
};
struct Velocity {
    float dx = 0.0f;
    float dy = 0.0f;
};
struct Frozen {};
struct Falling {};

constexpr int kEntities = 10'000;

// Even indices are tagged Frozen, so a query that excludes the tag matches 5,000 of the 10,000
// entities.
void Populate(World& world) {
    for (int i = 0; i < kEntities; ++i) {
        const Entity e = world.Create();
        world.Add(e, Position{static_cast<float>(i), 0.0f});
        world.Add(e, Velocity{0.0f, 1.0f});
        if (i % 2 == 0) {
            world.Add<Frozen>(e);
        }
    }
}

void BM_EachWithWithout(benchmark::State& state) {
    World world;
    Populate(world);
    for (auto _ : state) {
        world.Each<With<Position, Velocity>, Without<Frozen>>([](Position& p, const Velocity& v) {
            p.x += v.dx;
            p.y += v.dy;
        });
        // Counts as a read of memory, so the compiler has to keep the position writes.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_EachWithWithout);

// A stored query walked with a range-for, the way a system that needs only handles does.
void BM_StoredQueryRangeFor(benchmark::State& state) {
    World world;
    Populate(world);
    const auto query = world.Query<With<Position, Velocity>, Without<Frozen>>();
    for (auto _ : state) {
        // Summing the indices gives every handle a use; the unsigned sum may wrap, which is well
        // defined.
        std::uint32_t sum = 0;
        for (const Entity e : query) {
            sum += e.index;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_StoredQueryRangeFor);

// The run condition of a WhenQueryMatches system, checked every frame for every such system.
void BM_AnyOnEmptyQuery(benchmark::State& state) {
    World world;
    Populate(world);
    // Populate adds no Falling tag, so this query stays without a match.
    const auto query = world.Query<With<Falling>>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(query.Any());
    }
}
BENCHMARK(BM_AnyOnEmptyQuery);

void BM_CreateDestroyChurn(benchmark::State& state) {
    World world;
    Populate(world);
    std::vector<Entity> batch(1000);
    for (auto _ : state) {
        for (Entity& e : batch) {
            e = world.Create();
            world.Add<Position>(e);
            world.Add<Velocity>(e);
        }
        // Destroying the whole batch brings the world back to its 10,000 entities before the next
        // iteration.
        for (const Entity e : batch) {
            world.Destroy(e);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(batch.size()));
}
BENCHMARK(BM_CreateDestroyChurn);

// A tag added to every moving piece and removed next frame, through command buffers.
void BM_DeferredTagRoundTrip(benchmark::State& state) {
    World world;
    Populate(world);
    CommandBuffer commands(world);
    const auto moving = world.Query<With<Position>, Without<Falling>>();
    const auto falling = world.Query<With<Falling>>();
    for (auto _ : state) {
        // Adding Falling takes an entity out of the query being walked, so the change is only
        // recorded here and applied by Playback after the walk.
        moving.Each([&](Entity e) { commands.Add<Falling>(e); });
        commands.Playback();
        falling.Each([&](Entity e) { commands.Remove<Falling>(e); });
        commands.Playback();
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_DeferredTagRoundTrip);

}  // namespace
