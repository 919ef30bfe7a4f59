/*
 * Steps a whole engine frame by frame from code and checks what happens in which frame. A
 * recording system in each group and two hooks append to one shared trace, which shows the order
 * within a frame. Pointer calls run frames of their own, while RunFor and RunUntilIdle keep
 * stepping until a time or a quiet state is reached. Fast-forward swaps the fixed steps for jumps
 * to the next due event.
 */
#include "platform/frame/headless_driver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ecs/system.h"
#include "platform/tween/tween.h"

namespace {

using cf::ecs::SystemGroup;
using cf::ecs::UpdateMode;

struct Trace {
    std::vector<std::string> steps;
};

class RecordingSystem : public cf::ecs::System {
public:
    RecordingSystem(Trace& trace, std::string name, cf::input::PointerState& pointer)
        : System(UpdateMode::EveryFrame), trace_(trace), name_(std::move(name)), pointer_(pointer) {
        // A system starts disabled, so this one switches itself on.
        enabled = true;
    }

protected:
    void OnUpdate() override {
        trace_.steps.push_back(name_ + (pointer_.wentDown ? "+down" : "") +
                               (pointer_.wentUp ? "+up" : ""));
    }

private:
    Trace& trace_;
    std::string name_;
    cf::input::PointerState& pointer_;
};

// Two types and not two objects of one, because the scheduler accepts a system type once.
class SimulationStep : public RecordingSystem {
    using RecordingSystem::RecordingSystem;
};
class PresentationStep : public RecordingSystem {
    using RecordingSystem::RecordingSystem;
};

struct DriverFixture : ::testing::Test {
    cf::frame::Engine engine;
    cf::frame::HeadlessDriver driver{engine};
    Trace trace;

    void SetUp() override {
        engine.systems.Add<SimulationStep>(SystemGroup::Simulation, trace, "sim", engine.pointer);
        engine.systems.Add<PresentationStep>(SystemGroup::Presentation, trace, "pres",
                                             engine.pointer);
        driver.SetHooks({.updateScreens = [this](float) { trace.steps.push_back("screens"); },
                         .render = [this] { trace.steps.push_back("render"); }});
    }
};

TEST_F(DriverFixture, FrameRunsScreensSimulationPresentationTweensThenRender) {
    // With no delay the call is due in the first frame, so a single step is enough to trace it.
    engine.tweens.Play(cf::tween::DelayedCall(0.0f, [this] { trace.steps.push_back("tween"); }));
    driver.Step();
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"screens", "sim", "pres", "tween", "render"}));
}

TEST_F(DriverFixture, PointerEdgesLastExactlyOneFrame) {
    driver.PressAt({0.0f, 0.0f});
    driver.DragTo({1.0f, 0.0f});
    driver.Release();
    // The three pointer calls have each run a frame already. This fourth one shows that the up
    // edge is cleared too.
    driver.Step();
    std::vector<std::string> systemSteps;
    for (const auto& step : trace.steps) {
        if (step.rfind("sim", 0) == 0) {
            systemSteps.push_back(step);
        }
    }
    EXPECT_EQ(systemSteps, (std::vector<std::string>{"sim+down", "sim", "sim+up", "sim"}));
    EXPECT_FALSE(engine.pointer.held);
}

TEST_F(DriverFixture, ScriptedPointerLandsOnTheWorldPointThroughTheCamera) {
    engine.camera.center = {0.0f, 0.0f};
    engine.camera.orthographicSize = 10.0f;
    engine.camera.screen = {1080, 1920};
    driver.DragTo({2.5f, -4.0f});
    // The drag turned the world point into screen coordinates; turning them back must give the
    // same point, apart from rounding.
    cf::render::Vec2 back = engine.camera.ScreenToWorld({engine.pointer.x, engine.pointer.y});
    EXPECT_NEAR(back.x, 2.5f, 1e-4f);
    EXPECT_NEAR(back.y, -4.0f, 1e-4f);
}

TEST_F(DriverFixture, RunForCountsFramesAtTheFixedStep) {
    driver.RunFor(0.5);
    // 30 frames for half a second make the fixed step 1/60 s.
    EXPECT_EQ(driver.FrameCount(), 30);
}

TEST_F(DriverFixture, RunUntilIdleWaitsForTimersAndTheGameCondition) {
    bool fired = false;
    engine.sequencer.After(1.0, [&] { fired = true; });
    // The board stays busy past the timer.
    driver.SetIdleCondition([&] { return driver.FrameCount() >= 90; });
    // The timer is due after 1 s, near frame 60, but the condition holds out until frame 90. Being
    // idle takes both, so the run ends at 90 / 60 = 1.5 s.
    EXPECT_TRUE(driver.RunUntilIdle());
    EXPECT_TRUE(fired);
    EXPECT_EQ(driver.FrameCount(), 90);

    driver.SetIdleCondition([] { return false; });
    // The condition never comes true, so the run stops at its limit and returns false. The limit
    // counts from this call, not from the driver's start.
    EXPECT_FALSE(driver.RunUntilIdle(2.0));
    EXPECT_NEAR(driver.Time(), 3.5, 0.02);  // 1.5 s, then the 2 s bound
}

TEST_F(DriverFixture, FastForwardJumpsBetweenDueEventsAndKeepsTheirOrder) {
    std::vector<std::pair<std::string, double>> fired;
    engine.sequencer.After(0.5, [&] { fired.emplace_back("timer", driver.Time()); });
    engine.sequencer.After(1.25, [&] { fired.emplace_back("late timer", driver.Time()); });
    const cf::scene::ObjectId piece = engine.scene.Create("piece");
    // At 0.8 s the tween ends between the two timers, so the callbacks keep their order only if
    // timers and tweens are both considered for the next jump.
    engine.tweens.Play(cf::tween::MoveTo(piece, {0.0f, 3.0f, 0.0f}, 0.8f).OnComplete([&] {
        fired.emplace_back("tween", driver.Time());
    }));
    driver.SetFastForward(true);
    ASSERT_TRUE(driver.RunUntilIdle());

    // Each callback runs in the frame that ends at its due time; Time() still reads the start of
    // that frame, which is the previous event.
    const std::vector<std::pair<std::string, double>> expected = {
        {"timer", 0.0}, {"tween", 0.5}, {"late timer", 0.8}};
    ASSERT_EQ(fired.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(fired[i].first, expected[i].first);
        EXPECT_NEAR(fired[i].second, expected[i].second, 1e-4) << fired[i].first;
    }
    EXPECT_NEAR(driver.Time(), 1.25, 1e-4);
    // Fixed steps of 1/60 s would need 75 frames for 1.25 s, so a handful proves that the driver
    // jumped.
    EXPECT_LE(driver.FrameCount(), 6);
}

TEST_F(DriverFixture, FastForwardTakesFixedStepsWhileTheGameHasWorkInHand) {
    driver.SetFastForward(true, 0.5);
    driver.RunFor(1.0);
    EXPECT_EQ(driver.FrameCount(), 2);  // nothing due: the longest steps allowed

    int busyFrames = 10;
    driver.SetNextEventHint([&]() -> std::optional<double> {
        // Zero says that work is due now, which holds the driver to a fixed step; an empty result
        // says that nothing is. Each call uses up one busy frame, so the count below relies on one
        // call a frame.
        return busyFrames-- > 0 ? std::optional<double>(0.0) : std::nullopt;
    });
    driver.RunFor(1.0);
    // The ten busy frames cover 10 / 60 s, about 0.167 s. The remaining 0.833 s takes a full 0.5 s
    // step and a shorter one of 0.333 s.
    EXPECT_EQ(driver.FrameCount(), 2 + 10 + 2);
    EXPECT_NEAR(driver.Time(), 2.0, 1e-6);
}

}  // namespace
