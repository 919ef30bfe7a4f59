#include "platform/frame/headless_driver.h"

#include <algorithm>

#include "platform/frame/fast_forward.h"

namespace cf::frame {

HeadlessDriver::HeadlessDriver(Engine& engine, float dt) : engine_(engine), dt_(dt) {}

void HeadlessDriver::SetFastForward(bool on, double maxStep) {
    fastForward_ = on;
    // Keeps maxStep_ from falling below dt_, the lower bound NextStep passes along with it.
    maxStep_ = std::max(maxStep, static_cast<double>(dt_));
}

void HeadlessDriver::Step() {
    Step(dt_);
}

void HeadlessDriver::Step(float dt) {
    RunFrame(engine_, dt, hooks_);
    // Edges belong to the frame that saw them.
    engine_.pointer.wentDown = false;
    engine_.pointer.wentUp = false;
    engine_.pointer.wheel = 0.0f;
    time_ += dt;
    ++frames_;
}

double HeadlessDriver::NextStep() const {
    if (!fastForward_) {
        return dt_;
    }
    return FastForwardStep(engine_.sequencer, engine_.tweens, hint_ ? hint_() : std::nullopt, dt_,
                           maxStep_);
}

void HeadlessDriver::RunFor(double seconds) {
    const double end = time_ + seconds;
    // Half a step of slack so 0.5 s at 1/60 s is 30 frames despite rounding.
    while (time_ + dt_ * 0.5 < end) {
        // A step is cut at the end time but never below dt: with 0.3 s left, a due time 1 s away
        // gives a 0.3 s step.
        const double step = std::min(NextStep(), std::max(end - time_, static_cast<double>(dt_)));
        Step(static_cast<float>(step));
    }
}

bool HeadlessDriver::IsIdle() const {
    if (!engine_.sequencer.IsIdle() || engine_.tweens.ActiveCount() > 0) {
        return false;
    }
    return !gameIdle_ || gameIdle_();
}

bool HeadlessDriver::RunUntilIdle(double maxSeconds) {
    const double end = time_ + maxSeconds;
    // One frame first so requests created by the caller get their systems' turn.
    do {
        // Unlike in RunFor, steps are not cut at the end time, so a long one may pass it.
        Step(static_cast<float>(NextStep()));
        if (IsIdle()) {
            return true;
        }
    } while (time_ < end);
    return false;
}

void HeadlessDriver::MovePointer(render::Vec2 world) {
    // Converted with the camera as it stands before the frame runs.
    render::Vec2 screen = engine_.camera.WorldToScreen(world);
    engine_.pointer.x = screen.x;
    engine_.pointer.y = screen.y;
}

void HeadlessDriver::PressAt(render::Vec2 world) {
    MovePointer(world);
    engine_.pointer.wentDown = true;
    engine_.pointer.held = true;
    Step();
}

void HeadlessDriver::DragTo(render::Vec2 world) {
    MovePointer(world);
    Step();
}

void HeadlessDriver::Release() {
    engine_.pointer.held = false;
    engine_.pointer.wentUp = true;
    Step();
}

}  // namespace cf::frame
