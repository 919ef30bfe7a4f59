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
    frame_.wentDown = true;
    frame_.held = true;
    frame_.x = x;
    frame_.y = y;
}

void PointerTracker::Move(Source source, std::int64_t id, float x, float y) {
    // A hovering mouse still moves the pointer; fingers only matter while they own the gesture.
    if (Owns(source, id) || (!owner_ && source == Source::Mouse)) {
        frame_.x = x;
        frame_.y = y;
    }
}

void PointerTracker::Release(Source source, std::int64_t id, float x, float y) {
    if (!Owns(source, id)) {
        return;
    }
    owner_.reset();
    frame_.wentUp = true;
    frame_.held = false;
    frame_.x = x;
    frame_.y = y;
}

void PointerTracker::Cancel() {
    if (owner_) {
        owner_.reset();
        frame_.wentUp = true;
        frame_.held = false;
    }
}

input::PointerState PointerTracker::TakeFrame() {
    const input::PointerState taken = frame_;
    frame_.wentDown = false;
    frame_.wentUp = false;
    return taken;
}

}  // namespace cf::sdl
