#include "window/virtual_window.h"

#include <algorithm>

namespace cf::test {

VirtualWindow::VirtualWindow(bool followPace, render::ScreenSize size)
    : followPace_(followPace), size_(size) {}

void VirtualWindow::At(double time, std::function<void(render::FrameInput&)> action) {
    const auto at = std::upper_bound(script_.begin() + static_cast<std::ptrdiff_t>(nextScripted_),
                                     script_.end(), time,
                                     [](double t, const Scripted& s) { return t < s.time; });
    script_.insert(at, Scripted{time, std::move(action)});
}

void VirtualWindow::PressAt(render::FrameInput& input, render::Vec2 point) {
    input.pointer.x = point.x;
    input.pointer.y = point.y;
    input.pointer.wentDown = true;
    input.pointer.held = true;
}

void VirtualWindow::ReleaseAt(render::FrameInput& input, render::Vec2 point) {
    input.pointer.x = point.x;
    input.pointer.y = point.y;
    input.pointer.held = false;
    input.pointer.wentUp = true;
}

const VirtualWindow::Picture* VirtualWindow::ShownAt(double time) const {
    const auto after = std::upper_bound(presented_.begin(), presented_.end(), time,
                                        [](double t, const Picture& p) { return t < p.time; });
    return after == presented_.begin() ? nullptr : &*(after - 1);
}

render::FrameInput VirtualWindow::PollInput() {
    render::FrameInput input;
    input.pointer.x = pointer_.x;
    input.pointer.y = pointer_.y;
    input.pointer.held = pointer_.held;
    while (nextScripted_ < script_.size() && script_[nextScripted_].time <= now_ + 1e-9) {
        // Moved out first: an action may script more.
        auto action = std::move(script_[nextScripted_].action);
        ++nextScripted_;
        action(input);
    }
    pointer_ = input.pointer;
    return input;
}

double VirtualWindow::WaitForNextFrame(const render::FramePace& pace) {
    double next = lastReturn_ + kFramePeriod;
    if (followPace_ && !pace.animating) {
        ++sleeps_;
        double wake = now_ + pace.wakeAfterSeconds.value_or(1.0);
        if (nextScripted_ < script_.size()) {
            wake = std::min(wake, script_[nextScripted_].time);
        }
        next = std::max(next, wake);
    }
    now_ = std::max(next, now_);
    const double dt = now_ - lastReturn_;
    lastReturn_ = now_;
    return dt;
}

}  // namespace cf::test
