#include "village/level_map_scroll.h"

#include <algorithm>
#include <cmath>

namespace cf::village {

void MapScroller::SetLimits(float min, float max) {
    min_ = min;
    max_ = std::max(min, max);
    position_ = Clamp(position_);
}

void MapScroller::SetPosition(float position) {
    position_ = Clamp(position);
    velocity_ = 0.0f;
}

void MapScroller::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        dragging_ = false;
        velocity_ = 0.0f;
    }
}

void MapScroller::BeginDrag(float pointerY) {
    if (!enabled_) {
        return;
    }
    dragging_ = true;
    dragged_ = false;
    velocity_ = 0.0f;
    pressY_ = pointerY;
    lastY_ = pointerY;
}

void MapScroller::DragTo(float pointerY, float dt) {
    if (!dragging_) {
        return;
    }
    if (!dragged_ && std::abs(pointerY - pressY_) < kDragThreshold) {
        return;
    }
    dragged_ = true;
    const float before = position_;
    position_ = Clamp(position_ + (pointerY - lastY_));
    lastY_ = pointerY;
    if (dt > 0.0f) {
        // Smoothed, so one uneven frame at the release does not decide the glide.
        const float frameVelocity = (position_ - before) / dt;
        velocity_ += (frameVelocity - velocity_) * std::min(1.0f, dt * 10.0f);
    }
}

void MapScroller::EndDrag() {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    if (!dragged_) {
        velocity_ = 0.0f;
    }
}

void MapScroller::Wheel(float notches) {
    if (!enabled_ || dragging_ || notches == 0.0f) {
        return;
    }
    velocity_ = 0.0f;
    position_ = Clamp(position_ - notches * kWheelStep);
}

void MapScroller::Step(float dt) {
    if (dragging_ || velocity_ == 0.0f) {
        return;
    }
    position_ += velocity_ * dt;
    velocity_ *= std::pow(kDecelerationRate, dt);
    if (position_ <= min_ || position_ >= max_) {
        position_ = Clamp(position_);
        velocity_ = 0.0f;
    }
    if (std::abs(velocity_) < kStopSpeed) {
        velocity_ = 0.0f;
    }
}

float MapScroller::Clamp(float position) const {
    return std::clamp(position, min_, max_);
}

}  // namespace cf::village
