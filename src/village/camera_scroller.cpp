#include "village/camera_scroller.h"

#include <algorithm>
#include <cmath>

namespace cf::village {

void CameraScroller::SetSize(float sceneHeight, float viewHeight) {
    const float half = viewHeight * 0.5f;
    // A view taller than the scene cannot move at all.
    min_ = std::min(0.0f, half - sceneHeight * 0.5f);
    max_ = -min_;
    position_ = Clamp(position_);
}

float CameraScroller::Clamp(float y) const {
    return std::clamp(y, min_, max_);
}

void CameraScroller::SetPosition(float position) {
    position_ = Clamp(position);
}

void CameraScroller::Press(float pointerY) {
    pressY_ = pointerY;
    previous_ = position_;
    dragged_ = false;
    Stop();
}

void CameraScroller::Hold(float pointerY) {
    if (!pressY_) {
        return;
    }
    if (std::abs(pointerY - *pressY_) > kDragThreshold) {
        dragged_ = true;
    }
    // Moving the finger up shows the village further down, as if the finger carried it.
    const float next = Clamp(position_ - (pointerY - *pressY_) * kScrollSpeed);
    velocity_ = next - previous_;
    previous_ = next;
    position_ = next;
}

void CameraScroller::Release() {
    if (!pressY_) {
        return;
    }
    pressY_.reset();
    underInertia_ = true;
    time_ = 0.0f;
}

void CameraScroller::Wheel(float notches) {
    Stop();
    SetPosition(position_ + notches * kWheelStep);
}

void CameraScroller::Stop() {
    underInertia_ = false;
    time_ = 0.0f;
}

void CameraScroller::Step(float dt) {
    if (!underInertia_) {
        time_ = 0.0f;
        return;
    }
    if (time_ <= kSmoothTime && (position_ < max_ || position_ > min_)) {
        position_ = Clamp(position_ + velocity_);
        velocity_ = std::lerp(velocity_, velocity_ / kInertia, time_ / kSmoothTime);
        time_ += dt;
    }
    if (time_ > kSmoothTime) {
        underInertia_ = false;
        time_ = 0.0f;
        velocity_ = 0.0f;
    }
}

}  // namespace cf::village
