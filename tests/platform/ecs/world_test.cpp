/*
 * Pins down how an entity world tracks handles, stores components and answers queries. An index
 * can be reused after Destroy, so a handle kept from before must be recognised as stale and not
 * reach the new owner. Components of a type sit in a dense order where the last entry fills a
 * removed one's gap, and a query follows the order of the smallest storage it requires. Later
 * tests rely on that order, and check that a loop refuses structural changes while it runs.
 */
#include "platform/ecs/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using cf::ecs::Entity;
using cf::ecs::Error;
using cf::ecs::With;
using cf::ecs::Without;
using cf::ecs::World;
using ::testing::HasSubstr;

struct Position {
    int x = 0;
    int y = 0;
};
struct Health {
    int points = 0;
};
struct Frozen {};
struct Selected {};

TEST(EcsWorld, StaleHandleIsDetectedEvenWhenItsIndexIsReused) {
    World world;
    const Entity old = world.Create();
    world.Add(old, Position{1, 2});
    world.Destroy(old);
    const Entity reused = world.Create();
    world.Add(reused, Position{3, 4});

    // The rest of the test means something only if the index was reused, so it stops here
    // otherwise.
    ASSERT_EQ(reused.index, old.index);
    EXPECT_NE(reused, old);
    EXPECT_FALSE(world.IsAlive(old));
    EXPECT_TRUE(world.IsAlive(reused));
    // Has and TryGet answer quietly for a stale handle, while Get, Add, Remove and Destroy throw.
    EXPECT_FALSE(world.Has<Position>(old));
    EXPECT_EQ(world.TryGet<Position>(old), nullptr);
    try {
        world.Get<Position>(old);
        FAIL() << "Get on a stale handle must throw";
    } catch (const Error& error) {
        EXPECT_THAT(error.what(), HasSubstr("Position"));
        EXPECT_THAT(error.what(), HasSubstr(cf::ecs::ToString(old)));
        EXPECT_THAT(error.what(), HasSubstr("stale"));
    }
    EXPECT_THROW(world.Add<Health>(old), Error);
    EXPECT_THROW(world.Remove<Position>(old), Error);
    EXPECT_THROW(world.Destroy(old), Error);
    // The refused calls must not have touched the component of the entity that now owns the index.
    EXPECT_EQ(world.Get<Position>(reused).x, 3);
}

TEST(EcsWorld, NullHandleIsNeverAlive) {
    World world;
    // With one entity alive, a null handle mistaken for it would show up.
    world.Create();
    const Entity null{};
    EXPECT_TRUE(null.IsNull());
    EXPECT_FALSE(world.IsAlive(null));
    EXPECT_THAT([&] { world.Get<Position>(null); },
                ::testing::ThrowsMessage<Error>(HasSubstr("null handle")));
}

TEST(EcsWorld, DestroyRemovesEveryComponent) {
    World world;
    const Entity a = world.Create();
    const Entity b = world.Create();
    world.Add(a, Position{});
    world.Add(a, Health{5});
    world.Add<Frozen>(a);
    // A second Health entry shows that destroying the other entity removes its own entry and does
    // not clear the storage.
    world.Add(b, Health{7});

    world.Destroy(a);

    EXPECT_EQ(world.Count<Position>(), 0u);
    EXPECT_EQ(world.Count<Frozen>(), 0u);
    EXPECT_EQ(world.Count<Health>(), 1u);
    EXPECT_EQ(world.Get<Health>(b).points, 7);
    EXPECT_EQ(world.AliveCount(), 1u);
    const Entity reused = world.Create();
    EXPECT_FALSE(world.Has<Health>(reused));
    EXPECT_FALSE(world.Has<Frozen>(reused));
}

// More component types than an entity's membership mask has bits, so some take the fallback.
template <int N>
struct Numbered {
    int value = N;
};

template <int... Ns>
void CheckManyTypes(std::integer_sequence<int, Ns...>) {
    World world;
    const Entity all = world.Create();
    // The folds below repeat a statement for each type number. This entity gets the odd types with
    // negated values, then loses the multiples of 3: of 1, 3, 5, 7 and 9 it keeps 1, 5 and 7.
    const Entity odd = world.Create();
    (world.Add(all, Numbered<Ns>{}), ...);
    ((Ns % 2 == 1 ? (void)world.Add(odd, Numbered<Ns>{-Ns}) : void()), ...);
    ((Ns % 3 == 0 ? (void)world.Remove<Numbered<Ns>>(odd) : void()), ...);

    EXPECT_TRUE((world.Has<Numbered<Ns>>(all) && ...));
    EXPECT_TRUE(((world.Has<Numbered<Ns>>(odd) == (Ns % 2 == 1 && Ns % 3 != 0)) && ...));

    world.Destroy(all);
    // With the first entity gone, only the other one's components may count: type 5 has one entry,
    // types 3 and 4 have none.
    EXPECT_TRUE(((world.Count<Numbered<Ns>>() == (Ns % 2 == 1 && Ns % 3 != 0 ? 1u : 0u)) && ...));
    const Entity reused = world.Create();
    // Membership left behind by the destroyed entity would show on the next owner of its index, so
    // the checks below need the same index.
    ASSERT_EQ(reused.index, all.index);
    EXPECT_TRUE((!world.Has<Numbered<Ns>>(reused) && ...));
    EXPECT_TRUE(((world.TryGet<Numbered<Ns>>(reused) == nullptr) && ...));
    // The first two conditions skip the types this entity lacks, where Get would throw. Its
    // entries came second in their storages, so each has moved into the gap left by the destroyed
    // entity and must still hold its value.
    EXPECT_TRUE(((Ns % 2 == 0 || Ns % 3 == 0 || world.Get<Numbered<Ns>>(odd).value == -Ns) && ...));

    world.Destroy(odd);
    EXPECT_TRUE(((world.Count<Numbered<Ns>>() == 0u) && ...));
}

TEST(EcsWorld, MembershipStaysRightAcrossManyComponentTypes) {
    CheckManyTypes(std::make_integer_sequence<int, 80>{});
}

TEST(EcsWorld, AddReplacesRemoveReportsAndMissingComponentIsNamed) {
    World world;
    const Entity e = world.Create();
    // Add returns a reference to the stored component, so this one ends at 11. The second Add
    // overwrites it with 2 and makes no second entry.
    world.Add(e, Health{1}).points += 10;
    world.Add(e, Health{2});
    EXPECT_EQ(world.Get<Health>(e).points, 2);
    EXPECT_EQ(world.Count<Health>(), 1u);

    // Remove tells whether there was something to remove: a repeat, or a type the entity never
    // had, gives false and does not throw.
    EXPECT_TRUE(world.Remove<Health>(e));
    EXPECT_FALSE(world.Remove<Health>(e));
    EXPECT_FALSE(world.Remove<Frozen>(e));
    EXPECT_THAT([&] { world.Get<Health>(e); },
                ::testing::ThrowsMessage<Error>(
                    HasSubstr("has no " + std::string(cf::ecs::TypeName<Health>()))));
}

// Entities of the query fixture, by the components they carry.
struct QueryFixture {
    World world;
    // These initialisers call Add in declaration order, so the world has to be declared above
    // them, and the entities are created from p to pf.
    Entity p = Add(true, false, false, false);
    Entity ph = Add(true, true, false, false);
    Entity phf = Add(true, true, true, false);
    Entity hs = Add(false, true, false, true);
    Entity pf = Add(true, false, true, false);

    Entity Add(bool position, bool health, bool frozen, bool selected) {
        const Entity e = world.Create();
        if (position)
            world.Add<Position>(e);
        if (health)
            world.Add<Health>(e);
        if (frozen)
            world.Add<Frozen>(e);
        if (selected)
            world.Add<Selected>(e);
        return e;
    }
};

TEST(EcsQuery, MatchesWithAndWithout) {
    QueryFixture f;
    struct Case {
        std::string name;
        std::function<std::vector<Entity>(World&)> run;
        std::vector<Entity> expected;
    };
    // Each query is a type of its own, so the cases wrap them in functions with one signature.
    const std::vector<Case> cases = {
        {"With<Position>",
         [](World& w) { return w.Query<With<Position>>().Collect(); },
         {f.p, f.ph, f.phf, f.pf}},
        {"With<Position, Health>",
         [](World& w) { return w.Query<With<Position, Health>>().Collect(); },
         {f.ph, f.phf}},
        {"With<Position> Without<Health>",
         [](World& w) { return w.Query<With<Position>, Without<Health>>().Collect(); },
         {f.p, f.pf}},
        {"With<Position, Health> Without<Frozen>",
         [](World& w) { return w.Query<With<Position, Health>, Without<Frozen>>().Collect(); },
         {f.ph}},
        {"With<Position> Without<Health, Frozen>",
         [](World& w) { return w.Query<With<Position>, Without<Health, Frozen>>().Collect(); },
         {f.p}},
        {"With<Frozen, Selected>",
         [](World& w) { return w.Query<With<Frozen, Selected>>().Collect(); },
         {}},
        {"With<Selected> Without<Position>",
         [](World& w) { return w.Query<With<Selected>, Without<Position>>().Collect(); },
         {f.hs}},
    };
    // The order a query yields depends on the storage it walks. Sorting by index brings the result
    // into creation order, in which the expected lists are written.
    auto byIndex = [](Entity a, Entity b) { return a.index < b.index; };
    for (const Case& c : cases) {
        std::vector<Entity> got = c.run(f.world);
        std::sort(got.begin(), got.end(), byIndex);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(EcsQuery, AnyFirstCountAndEachAgree) {
    QueryFixture f;
    // The one entity with Selected also has Health, so nothing matches. First then gives the null
    // handle and does not throw.
    const auto none = f.world.Query<With<Selected>, Without<Health>>();
    EXPECT_FALSE(none.Any());
    EXPECT_TRUE(none.First().IsNull());
    EXPECT_EQ(none.Count(), 0u);

    const auto frozenPositions = f.world.Query<With<Position, Frozen>>();
    EXPECT_TRUE(frozenPositions.Any());
    EXPECT_EQ(frozenPositions.Count(), 2u);
    EXPECT_EQ(frozenPositions.First(), frozenPositions.Collect().front());

    std::vector<Entity> visited;
    // A callback may take the entity or leave it out, and gets components by reference. The first
    // pass sets x to 40 and the second y to 40 + 2 = 42; p has no Frozen, so its y stays 0.
    f.world.Each<With<Position, Frozen>>([&](Entity e, Position& p, Frozen&) {
        p.x = 40;
        visited.push_back(e);
    });
    f.world.Each<With<Position, Frozen>>([](Position& p, Frozen&) { p.y = p.x + 2; });
    EXPECT_EQ(visited, frozenPositions.Collect());
    EXPECT_EQ(f.world.Get<Position>(f.pf).y, 42);
    EXPECT_EQ(f.world.Get<Position>(f.p).y, 0);
}

TEST(EcsQuery, WalksTheSmallestStorageInItsDenseOrder) {
    World world;
    std::vector<Entity> e;
    for (int i = 0; i < 4; ++i) {
        e.push_back(world.Create());
        world.Add<Position>(e.back());
    }
    // Health is smaller and was added in reverse, so it sets the order.
    for (int i = 3; i >= 1; --i) {
        world.Add<Health>(e[static_cast<std::size_t>(i)]);
    }
    const auto query = world.Query<With<Position, Health>>();
    EXPECT_EQ(query.Collect(), (std::vector<Entity>{e[3], e[2], e[1]}));
    // The last entry fills the gap.
    world.Remove<Health>(e[3]);
    // The dense order was 3, 2, 1. Removing 3 moves the last entry, 1, into its place, which gives
    // 1, 2. The query was made before the removal and still follows the current storage.
    EXPECT_EQ(query.Collect(), (std::vector<Entity>{e[1], e[2]}));
}

// Enough entities to outgrow the storages' spare capacity several times, with gaps filled from
// the end, checked against a plain model of a swap-removing array.
TEST(EcsQuery, DenseOrderAndValuesSurviveGrowthAndRemovals) {
    World world;
    std::vector<Entity> model;
    for (int i = 0; i < 100; ++i) {
        const Entity e = world.Create();
        world.Add(e, Health{i});
        model.push_back(e);
    }
    const auto removeFromModel = [&](Entity e) {
        // The entity has to be in the model, as the iterator is used unchecked. Overwriting it
        // with the last element and then shrinking is the same move the storage makes.
        const auto it = std::find(model.begin(), model.end(), e);
        *it = model.back();
        model.pop_back();
    };
    for (std::size_t i = 0; i < 100; i += 3) {
        // The modulo keeps the pick in range as the model shrinks: at i = 75, 25 entries are gone,
        // and 75 % 75 picks the first.
        const Entity e = world.Query<With<Health>>().Collect()[i % model.size()];
        // i goes 0, 3, 6 and so on, so Remove and Destroy take turns over 34 removals, leaving 66
        // entries.
        if (i % 2 == 0) {
            world.Remove<Health>(e);
        } else {
            world.Destroy(e);
        }
        removeFromModel(e);
    }
    // New entities can take over indexes freed by Destroy. Values from 1000 up tell them from the
    // first hundred.
    for (int i = 0; i < 40; ++i) {
        const Entity e = world.Create();
        world.Add(e, Health{1000 + i});
        model.push_back(e);
    }

    EXPECT_EQ(world.Query<With<Health>>().Collect(), model);
    EXPECT_EQ(world.Count<Health>(), model.size());
    for (const Entity e : model) {
        const int points = world.Get<Health>(e).points;
        // The first hundred were given their own index as value, so a value that ended up with
        // another entity during a move would be caught.
        EXPECT_TRUE(points >= 1000 || static_cast<std::uint32_t>(points) == e.index)
            << cf::ecs::ToString(e) << " holds " << points;
    }
}

TEST(EcsQuery, StructuralChangeInsideALoopThrowsButValueWritesAndCreateDoNot) {
    QueryFixture f;
    auto query = f.world.Query<With<Position>>();
    // Neither call changes membership: the entity already has Position, so Add replaces its value,
    // and a created entity starts without components.
    EXPECT_NO_THROW(query.Each([&](Entity e, Position& p) {
        p.x += 1;
        f.world.Add<Position>(e, Position{p.x, 9});
        f.world.Create();
    }));
    EXPECT_EQ(f.world.Get<Position>(f.p).y, 9);

    // Adding Selected is refused although the query asks only for Position, whose name the error
    // carries.
    EXPECT_THAT([&] { query.Each([&](Entity e) { f.world.Add<Selected>(e); }); },
                ::testing::ThrowsMessage<Error>(HasSubstr("Position")));
    // The range-for form has to notice the change as well, not just the callback form.
    EXPECT_THROW(
        {
            for (const Entity e : query) {
                f.world.Destroy(e);
            }
        },
        Error);
}

TEST(EcsQuery, UnboundQueryRefusesToRun) {
    // Default-constructed and so tied to no world; it must throw and not report an empty result.
    const cf::ecs::Query<With<Position>> query;
    EXPECT_THROW(query.Any(), Error);
}

}  // namespace
