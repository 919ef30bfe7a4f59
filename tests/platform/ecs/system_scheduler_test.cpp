/*
 * Exercises a scheduler that runs systems in two groups, Simulation before Presentation, and
 * orders each group by its update-after constraints. Probe systems append their number to a shared
 * vector when they update, so a test reads the run order straight from it. A system is registered
 * disabled, runs only once enabled, and in query mode also needs a match in the world. Setup
 * mistakes come out as exceptions from Add, Get or Sort, whereas a system that throws while
 * updating is logged and the frame continues.
 */
#include "platform/ecs/system_scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log.h"

namespace {

using cf::ecs::Entity;
using cf::ecs::System;
using cf::ecs::SystemGroup;
using cf::ecs::SystemScheduler;
using cf::ecs::UpdateMode;
using cf::ecs::With;
using cf::ecs::Without;
using cf::ecs::World;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

struct Trigger {};
struct Marker {};

// Records its number in `runs` when it updates; `onUpdate` lets a test act as the system.
template <int N>
class Probe : public System {
public:
    // Each N makes a type of its own, which is what constraints and Get use to refer to a system.
    explicit Probe(std::vector<int>& runs, UpdateMode mode = UpdateMode::EveryFrame)
        : System(mode), runs_(runs) {}

    // The public using-declarations below let this callback, which is written outside the class,
    // reach the base's members through the probe it receives.
    std::function<void(Probe&)> onUpdate;

    using System::Commands;
    using System::DeltaTime;
    using System::EndOfGroupCommands;
    using System::GetWorld;

protected:
    void OnCreate() override {
        // A query-mode system has to declare at least one query or Sort throws; the other mode
        // needs none.
        if (Mode() == UpdateMode::WhenQueryMatches) {
            RunWhenMatches<With<Trigger>>();
        }
    }
    void OnUpdate() override {
        runs_.push_back(N);
        // The number is recorded before the callback, so a callback that throws still leaves its
        // run in the vector.
        if (onUpdate) {
            onUpdate(*this);
        }
    }

private:
    // Held by reference, so the vector has to stay valid for as long as the probe can update.
    std::vector<int>& runs_;
};

// Declares its own constraint, the way a game system can.
class AfterProbeZero : public System {
public:
    explicit AfterProbeZero(std::vector<int>& runs) : System(UpdateMode::EveryFrame), runs_(runs) {}

protected:
    void OnCreate() override { UpdateAfter<Probe<0>>(); }
    void OnUpdate() override { runs_.push_back(9); }

private:
    std::vector<int>& runs_;
};

// Runs when either query matches: one a storage's size answers, one that takes a walk.
class TwoConditions : public System {
public:
    explicit TwoConditions(std::vector<int>& runs)
        : System(UpdateMode::WhenQueryMatches), runs_(runs) {}

protected:
    void OnCreate() override {
        RunWhenMatches<With<Marker>>();
        // The queries are alternatives, and one match is enough. An entity with both components
        // fails this one through Without, but the first query still lets the system run.
        RunWhenMatches<With<Trigger>, Without<Marker>>();
    }
    void OnUpdate() override { runs_.push_back(7); }

private:
    std::vector<int>& runs_;
};

// Asks by its mode to be run on a query match but declares no query, which Sort has to reject.
class NoQuery : public System {
public:
    NoQuery() : System(UpdateMode::WhenQueryMatches) {}

protected:
    void OnUpdate() override {}
};

struct SchedulerFixture : ::testing::Test {
    World world;
    // Declared after the world it is built on, so it is constructed later and destroyed earlier.
    SystemScheduler scheduler{world};
    std::vector<int> runs;

    // Registers a system that reports into the fixture's vector and switches it on. S needs a
    // constructor that takes the vector and a mode, and registering the same S twice throws.
    template <class S>
    S& AddEnabled(SystemGroup group = SystemGroup::Simulation,
                  UpdateMode mode = UpdateMode::EveryFrame) {
        S& system = scheduler.Add<S>(group, runs, mode);
        system.enabled = true;
        return system;
    }
};

TEST_F(SchedulerFixture, OrdersByConstraintsKeepingRegistrationOrderOnTies) {
    struct Case {
        std::string name;
        std::function<void(SystemScheduler&)> constrain;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"none", [](SystemScheduler&) {}, {0, 1, 2, 3}},
        {"first after last",
         [](SystemScheduler& s) { s.UpdateAfter<Probe<0>, Probe<3>>(); },
         {1, 2, 3, 0}},
        {"chain",
         [](SystemScheduler& s) {
             // The first type runs after the second. Among systems whose constraints are met, the
             // earliest registered goes first: 2 starts, which frees 1 and then 0, and both go
             // ahead of 3.
             s.UpdateAfter<Probe<0>, Probe<1>>();
             s.UpdateAfter<Probe<1>, Probe<2>>();
         },
         {2, 1, 0, 3}},
        {"diamond",
         [](SystemScheduler& s) {
             // 3 has to precede 1 and 2, and both precede 0. Nothing orders 1 against 2, so
             // registration order does, giving 3, 1, 2, 0.
             s.UpdateAfter<Probe<0>, Probe<1>>();
             s.UpdateAfter<Probe<0>, Probe<2>>();
             s.UpdateAfter<Probe<1>, Probe<3>>();
             s.UpdateAfter<Probe<2>, Probe<3>>();
         },
         {3, 1, 2, 0}},
        {"unregistered system ignored",
         [](SystemScheduler& s) { s.UpdateAfter<Probe<1>, Probe<7>>(); },
         {0, 1, 2, 3}},
        {"other group ignored",
         [](SystemScheduler& s) { s.UpdateAfter<Probe<4>, Probe<3>>(); },
         {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        World w;
        SystemScheduler s(w);
        std::vector<int> order;
        // Left disabled, and there only for the constraint across groups. Asking a Presentation
        // system to run after a Simulation one is already met by the group order, so it must not
        // disturb the sort.
        s.Add<Probe<4>>(SystemGroup::Presentation, order);
        s.Add<Probe<0>>(SystemGroup::Simulation, order).enabled = true;
        s.Add<Probe<1>>(SystemGroup::Simulation, order).enabled = true;
        s.Add<Probe<2>>(SystemGroup::Simulation, order).enabled = true;
        s.Add<Probe<3>>(SystemGroup::Simulation, order).enabled = true;
        c.constrain(s);
        s.Sort();
        s.UpdateGroup(SystemGroup::Simulation, 0.0f);
        EXPECT_EQ(order, c.expected) << c.name;
    }
}

TEST_F(SchedulerFixture, SystemCanDeclareItsOwnConstraint) {
    // Registered before the probe it waits for, so without its own constraint the result would be
    // 9, 0.
    scheduler.Add<AfterProbeZero>(SystemGroup::Simulation, runs).enabled = true;
    AddEnabled<Probe<0>>();
    scheduler.Update(0.0f);
    EXPECT_THAT(runs, ElementsAre(0, 9));
}

TEST_F(SchedulerFixture, CycleIsAStartUpErrorNamingItsSystems) {
    AddEnabled<Probe<3>>();
    AddEnabled<Probe<0>>();
    AddEnabled<Probe<1>>();
    AddEnabled<Probe<2>>();
    // 0 waits for 1, 1 for 2 and 2 for 0, which closes the cycle. 3 only has to precede 1, so the
    // message must leave it out although a constraint mentions it.
    scheduler.UpdateAfter<Probe<1>, Probe<3>>();
    scheduler.UpdateAfter<Probe<0>, Probe<1>>();
    scheduler.UpdateAfter<Probe<1>, Probe<2>>();
    scheduler.UpdateAfter<Probe<2>, Probe<0>>();
    try {
        scheduler.Sort();
        // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
        FAIL() << "a cycle must not sort";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_THAT(message, HasSubstr("Probe<0> after "));
        EXPECT_THAT(message, HasSubstr("Probe<1> after "));
        EXPECT_THAT(message, HasSubstr("Probe<2> after "));
        EXPECT_THAT(message,
                    HasSubstr("Probe<2> after " + std::string(cf::ecs::TypeName<Probe<0>>())));
        EXPECT_THAT(message, Not(HasSubstr("Probe<3>")));
    }
    // A failed sort does not count as done: Update throws as well, before a single system has run.
    EXPECT_THROW(scheduler.Update(0.0f), std::runtime_error);
    EXPECT_TRUE(runs.empty());
}

TEST_F(SchedulerFixture, SetupMistakesAreStartUpErrors) {
    AddEnabled<Probe<0>>(SystemGroup::Simulation);
    AddEnabled<Probe<1>>(SystemGroup::Presentation);
    // A second system of a registered type is refused, and Get throws for a type that was not
    // added.
    EXPECT_THROW(AddEnabled<Probe<0>>(), cf::ecs::Error);
    EXPECT_THROW(scheduler.Get<Probe<5>>(), cf::ecs::Error);

    // Simulation runs first, so one of its systems cannot wait for a Presentation system. The
    // opposite direction is met by the group order and ignored; this one can't be met, and the
    // error names the other group.
    scheduler.UpdateAfter<Probe<0>, Probe<1>>();
    EXPECT_THAT([&] { scheduler.Sort(); },
                ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("(Presentation)")));

    // A fresh scheduler is needed, because the impossible constraint above would make the first
    // one's Sort throw whatever else was registered.
    World w;
    SystemScheduler s(w);
    s.Add<NoQuery>(SystemGroup::Simulation);
    EXPECT_THAT([&] { s.Sort(); },
                ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("declares no query")));
}

TEST_F(SchedulerFixture, GroupsRunSimulationThenPresentationAndCanRunAlone) {
    // Presentation is registered first, to show that the group decides and not the order of
    // registration.
    AddEnabled<Probe<1>>(SystemGroup::Presentation);
    AddEnabled<Probe<0>>(SystemGroup::Simulation);
    scheduler.Update(0.0f);
    EXPECT_THAT(runs, ElementsAre(0, 1));
    runs.clear();
    scheduler.UpdateGroup(SystemGroup::Presentation, 0.0f);
    EXPECT_THAT(runs, ElementsAre(1));
}

TEST_F(SchedulerFixture, DisabledAndUnmatchedSystemsDoNotRun) {
    // Added directly and not through AddEnabled, which would switch it on.
    Probe<0>& disabled = scheduler.Add<Probe<0>>(SystemGroup::Simulation, runs);
    // Enabled, but nothing carries Trigger yet, so in the first update only the every-frame probe
    // 2 runs.
    AddEnabled<Probe<1>>(SystemGroup::Simulation, UpdateMode::WhenQueryMatches);
    AddEnabled<Probe<2>>(SystemGroup::Simulation, UpdateMode::EveryFrame);
    EXPECT_FALSE(disabled.enabled);

    scheduler.Update(0.0f);
    EXPECT_THAT(runs, ElementsAre(2));

    runs.clear();
    const Entity e = world.Create();
    world.Add<Trigger>(e);
    disabled.enabled = true;
    scheduler.Update(0.0f);
    EXPECT_THAT(runs, ElementsAre(0, 1, 2));

    runs.clear();
    // The only Trigger goes with its entity, which stops probe 1; with probe 2 switched off as
    // well, probe 0 is left.
    world.Destroy(e);
    scheduler.Get<Probe<2>>().enabled = false;
    scheduler.Update(0.0f);
    EXPECT_THAT(runs, ElementsAre(0));
}

TEST_F(SchedulerFixture, AnyDeclaredQueryLetsASystemRun) {
    scheduler.Add<TwoConditions>(SystemGroup::Simulation, runs).enabled = true;
    const Entity e = world.Create();
    struct Step {
        bool trigger;
        bool marker;
        bool runs;
    };
    // One entity is led through the steps in turn. Trigger alone matches the second query, Marker
    // with or without Trigger matches the first, and the last step shows that a system stops
    // again.
    for (const Step step :
         {Step{false, false, false}, Step{true, false, true}, Step{true, true, true},
          Step{false, true, true}, Step{false, false, false}}) {
        // The casts give both arms of the conditional the same type. Adding a component that is
        // present and removing one that is absent are both allowed, so a step need not know the
        // state left by the one before.
        step.trigger ? (void)world.Add<Trigger>(e) : (void)world.Remove<Trigger>(e);
        step.marker ? (void)world.Add<Marker>(e) : (void)world.Remove<Marker>(e);
        runs.clear();
        scheduler.Update(0.0f);
        EXPECT_EQ(!runs.empty(), step.runs) << step.trigger << step.marker;
    }
}

TEST_F(SchedulerFixture, DeferredChangesLandAfterTheirSystemAndBeforeTheNext) {
    const Entity target = world.Create();
    std::vector<std::string> seen;
    auto look = [&](const char* who) {
        seen.push_back(std::string(who) + (world.Has<Marker>(target) ? " marker" : "") +
                       (world.Has<Trigger>(target) ? " trigger" : ""));
    };
    AddEnabled<Probe<0>>().onUpdate = [&](Probe<0>& self) {
        // Both commands are recorded before the look, and the writer still sees neither change.
        // Commands are played before the next system runs, end-of-group ones once Simulation is
        // finished, so probe 1 sees Marker only and Presentation sees both.
        self.Commands().Add<Marker>(target);
        self.EndOfGroupCommands().Add<Trigger>(target);
        look("writer");
    };
    AddEnabled<Probe<1>>().onUpdate = [&](Probe<1>&) { look("next"); };
    AddEnabled<Probe<2>>(SystemGroup::Presentation).onUpdate = [&](Probe<2>&) {
        look("presentation");
    };
    scheduler.Update(0.0f);
    EXPECT_THAT(seen, ElementsAre("writer", "next marker", "presentation marker trigger"));
}

TEST_F(SchedulerFixture, FailingSystemIsReportedItsChangesDroppedAndTheFrameGoesOn) {
    Entity created;
    AddEnabled<Probe<0>>().onUpdate = [&](Probe<0>& self) {
        // The new entity is alive at once, so dropping the failed system's changes must also undo
        // this Create. The handle is kept outside the callback to be checked after the frame.
        created = self.Commands().Create();
        self.Commands().Add<Marker>(created);
        throw std::runtime_error("board has no cell 99");
    };
    // Runs after the failure in the same frame and must still get the frame's full time step.
    AddEnabled<Probe<1>>().onUpdate = [&](Probe<1>& self) {
        EXPECT_FLOAT_EQ(self.DeltaTime(), 0.25f);
    };
    cf::log::Capture capture;
    scheduler.Update(0.25f);
    EXPECT_THAT(runs, ElementsAre(0, 1));
    EXPECT_FALSE(world.IsAlive(created));
    EXPECT_EQ(world.Count<Marker>(), 0u);
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_THAT(capture.Text(), HasSubstr("Probe<0>: update failed"));
    EXPECT_THAT(capture.Text(), HasSubstr("board has no cell 99"));
}

}  // namespace
