/*
 * Checks how an entity command buffer defers changes: they are recorded against live entities,
 * stay out of the world until Playback, are then applied in recorded order and used up. The tests
 * compare the world before and after playback, and read captured log text for commands whose
 * entity died in between. Recording on a dead handle throws at once, while Discard drops the
 * recorded commands and takes back created entities.
 */
#include "platform/ecs/command_buffer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/log/log.h"

namespace {

using cf::ecs::CommandBuffer;
using cf::ecs::Entity;
using cf::ecs::Error;
using cf::ecs::With;
using cf::ecs::World;
using ::testing::HasSubstr;

struct Score {
    int value = 0;
};
struct Consumed {};

TEST(EcsCommandBuffer, ChangesWaitForPlaybackAndCreatedHandlesWorkAtOnce) {
    World world;
    CommandBuffer commands(world);
    const Entity created = commands.Create();
    commands.Add(created, Score{3});
    commands.Add<Consumed>(created);

    EXPECT_TRUE(world.IsAlive(created));
    // The handle is alive already, so that further commands can be recorded on it, but its
    // components arrive only with Playback.
    EXPECT_FALSE(world.Has<Score>(created));
    EXPECT_FALSE(world.Query<With<Consumed>>().Any());

    commands.Playback();
    EXPECT_EQ(world.Get<Score>(created).value, 3);
    EXPECT_TRUE(world.Has<Consumed>(created));
    EXPECT_TRUE(commands.Empty());
    // Played commands are not replayed.
    world.Remove<Consumed>(created);
    // Consumed was taken off first so that a replay would show: a second Add would bring it back.
    commands.Playback();
    EXPECT_FALSE(world.Has<Consumed>(created));
}

TEST(EcsCommandBuffer, AppliesInRecordedOrder) {
    struct Case {
        std::string name;
        std::function<void(CommandBuffer&, Entity)> record;
        bool alive;
        int score;  // -1: no Score
    };
    const std::vector<Case> cases = {
        {"add then remove",
         [](CommandBuffer& c, Entity e) {
             c.Add(e, Score{1});
             c.Remove<Score>(e);
         },
         true, -1},
        {"remove then add",
         [](CommandBuffer& c, Entity e) {
             c.Remove<Score>(e);
             c.Add(e, Score{2});
         },
         true, 2},
        {"last add wins",
         [](CommandBuffer& c, Entity e) {
             c.Add(e, Score{1});
             c.Add(e, Score{5});
         },
         true, 5},
        {"destroy", [](CommandBuffer& c, Entity e) { c.Destroy(e); }, false, -1},
        {"values added as one command, later wins",
         [](CommandBuffer& c, Entity e) { c.Add(e, Score{1}, Consumed{}, Score{7}); }, true, 7},
        {"remove then values added as one command",
         [](CommandBuffer& c, Entity e) {
             c.Remove<Score>(e);
             c.Add(e, Consumed{}, Score{3});
         },
         true, 3},
        {"values added as one command then remove",
         [](CommandBuffer& c, Entity e) {
             c.Add(e, Score{1}, Consumed{});
             c.Remove<Score>(e);
         },
         true, -1},
    };
    for (const Case& c : cases) {
        World world;
        const Entity e = world.Create();
        // Starting from Score 9 tells the outcomes apart: -1 means removed, the case's own number
        // means added, and 9 would mean that the commands did nothing.
        world.Add(e, Score{9});
        CommandBuffer commands(world);
        c.record(commands, e);
        commands.Playback();
        EXPECT_EQ(world.IsAlive(e), c.alive) << c.name;
        // TryGet gives null for a destroyed entity too, so the destroy case also ends in -1
        // instead of throwing as Get would.
        const Score* score = world.TryGet<Score>(e);
        EXPECT_EQ(score == nullptr ? -1 : score->value, c.score) << c.name;
    }
}

TEST(EcsCommandBuffer, CommandsOnEntitiesThatDiedMeanwhileAreSkippedAndReported) {
    World world;
    const Entity doomed = world.Create();
    const Entity kept = world.Create();
    // The name given here prefixes the buffer's log messages and exceptions.
    CommandBuffer commands(world, "TestSystem");
    commands.Add<Consumed>(doomed);
    commands.Destroy(doomed);
    commands.Add(kept, Score{4});
    // Destroying through the world, past the buffer, leaves both commands on this entity without a
    // target; the one on the other entity must still apply.
    world.Destroy(doomed);

    cf::log::Capture capture;
    commands.Playback();
    EXPECT_EQ(world.Get<Score>(kept).value, 4);
    // Both skipped commands share one error, which gives their number and names the Add, recorded
    // first.
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_THAT(capture.Text(), HasSubstr("TestSystem: skipped 2"));
    EXPECT_THAT(capture.Text(), HasSubstr("Add<"));
    EXPECT_THAT(capture.Text(), HasSubstr("Consumed> on " + cf::ecs::ToString(doomed)));

    // Values added as one command count one each, and the first names the command.
    const Entity gone = world.Create();
    // The buffer takes new commands after a playback. One call with two values counts as 2
    // skipped, the same as two separate Adds.
    commands.Add(gone, Score{1}, Consumed{});
    world.Destroy(gone);
    cf::log::Capture bundled;
    commands.Playback();
    EXPECT_THAT(bundled.Text(), HasSubstr("TestSystem: skipped 2"));
    EXPECT_THAT(bundled.Text(), HasSubstr("Score> on " + cf::ecs::ToString(gone)));
}

TEST(EcsCommandBuffer, RecordingOnADeadHandleThrows) {
    World world;
    const Entity e = world.Create();
    world.Destroy(e);
    CommandBuffer commands(world, "TestSystem");
    EXPECT_THAT([&] { commands.Add<Consumed>(e); },
                ::testing::ThrowsMessage<Error>(HasSubstr("TestSystem: Add<")));
    // A default-constructed Entity is the null handle, and is refused at recording like a stale
    // one.
    EXPECT_THROW(commands.Destroy(Entity{}), Error);
}

TEST(EcsCommandBuffer, DiscardUndoesCreatesAndDropsCommands) {
    World world;
    const Entity existing = world.Create();
    CommandBuffer commands(world);
    const Entity created = commands.Create();
    commands.Add<Consumed>(existing);
    // The created entity is alive from the Create call on, so Discard has to end it as well as
    // drop the commands; the Playback that follows then finds nothing to apply.
    commands.Discard();
    commands.Playback();
    EXPECT_FALSE(world.IsAlive(created));
    EXPECT_FALSE(world.Has<Consumed>(existing));
}

}  // namespace
