#include "platform/sdl/pointer_tracker.h"

namespace cf::sdl {

bool PointerTracker::Owns(Source source, std::int64_t id) const {
    return owner_ && owner_->source == source && owner_->id == id;
}

void PointerTracker::Press(Source source, std::int64_t id, float x, float y) {
    if (owner_) {
        return;
    }
    owner_ = Owner{source, id};
    steps_.push_back({Step::Down, x, y});
    lastX_ = x;
    lastY_ = y;
}

void PointerTracker::Move(Source source, std::int64_t id, float x, float y) {
    // A hovering mouse still moves the pointer; fingers only matter while they own the gesture.
    if (Owns(source, id) || (!owner_ && source == Source::Mouse)) {
        steps_.push_back({Step::Move, x, y});
        lastX_ = x;
        lastY_ = y;
    }
}

void PointerTracker::Release(Source source, std::int64_t id, float x, float y) {
    if (!Owns(source, id)) {
        return;
    }
    owner_.reset();
    steps_.push_back({Step::Up, x, y});
    lastX_ = x;
    lastY_ = y;
}

void PointerTracker::Cancel() {
    if (owner_) {
        owner_.reset();
        steps_.push_back({Step::Up, lastX_, lastY_});
    }
}

input::PointerState PointerTracker::TakeFrame() {
    state_.wentDown = false;
    state_.wentUp = false;
    state_.wheel = wheel_;
    wheel_ = 0.0f;
    // Moves up to and including the next press or release; what follows is the next frame's, so
    // a frame with a press or release reports where it happened.
    while (!steps_.empty()) {
        const Step step = steps_.front();
        steps_.pop_front();
        state_.x = step.x;
        state_.y = step.y;
        if (step.kind != Step::Move) {
            state_.wentDown = step.kind == Step::Down;
            state_.wentUp = step.kind == Step::Up;
            state_.held = state_.wentDown;
            break;
        }
    }
    return state_;
}

}  // namespace cf::sdl
