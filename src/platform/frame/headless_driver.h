#pragma once

#include <functional>
#include <optional>

#include "platform/frame/engine.h"
#include "platform/render/geometry.h"

// Runs frames without a window: a fixed dt, runs bounded by simulated time, and a scripted pointer
// that presses, drags and releases at world points through the engine's camera.
namespace cf::frame {

class HeadlessDriver {
public:
    static constexpr float kDefaultDt = 1.0f / 60.0f;

    explicit HeadlessDriver(Engine& engine, float dt = kDefaultDt);

    void SetHooks(FrameHooks hooks) { hooks_ = std::move(hooks); }
    // The game's part of "idle" (e.g. no request entities, input unlocked or a popup open). The
    // driver adds its own: no timer, routine or tween pending.
    void SetIdleCondition(std::function<bool()> condition) { gameIdle_ = std::move(condition); }

    // Fast-forward, for runs that want outcomes rather than frames (the bot, benchmarks): RunFor
    // and RunUntilIdle step from one due event to the next (a timer, a tween event or the game's
    // hint) instead of by dt, each step at least dt and at most maxStep. The scripted pointer's
    // frames keep dt.
    void SetFastForward(bool on, double maxStep = 1.0);
    bool IsFastForward() const { return fastForward_; }
    // Seconds until the game next needs a frame for its own reasons: 0 while it has work in
    // hand (a request to handle, a frame to skip), the rest of a frame-counted wait, nothing when
    // only timers and tweens can wake it.
    void SetNextEventHint(std::function<std::optional<double>()> hint) { hint_ = std::move(hint); }

    void Step();
    // One frame of `dt` instead of the driver's own step.
    void Step(float dt);
    void RunFor(double seconds);
    // Steps until idle; false when `maxSeconds` of simulated time passed first.
    bool RunUntilIdle(double maxSeconds = 120.0);
    bool IsIdle() const;

    // Each runs exactly one frame with the pointer in that state.
    void PressAt(render::Vec2 world);
    void DragTo(render::Vec2 world);
    void Release();

    double Time() const { return time_; }
    long long FrameCount() const { return frames_; }
    float Dt() const { return dt_; }

private:
    // dt, or under fast-forward the time to the next due event within [dt, maxStep].
    double NextStep() const;
    void MovePointer(render::Vec2 world);

    Engine& engine_;
    float dt_;
    FrameHooks hooks_;
    std::function<bool()> gameIdle_;
    std::function<std::optional<double>()> hint_;
    bool fastForward_ = false;
    double maxStep_ = 1.0;
    double time_ = 0.0;
    long long frames_ = 0;
};

}  // namespace cf::frame
