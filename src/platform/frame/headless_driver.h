#pragma once

#include <functional>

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

    void Step();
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
    void MovePointer(render::Vec2 world);

    Engine& engine_;
    float dt_;
    FrameHooks hooks_;
    std::function<bool()> gameIdle_;
    double time_ = 0.0;
    long long frames_ = 0;
};

}  // namespace cf::frame
