#include "devtools/debugger_button.h"

#include <cmath>

namespace cf::devtools {

void DebuggerButton::Press(float pointerX, float pointerY) {
    pressed_ = true;
    dragging_ = false;
    pressX_ = pointerX;
    pressY_ = pointerY;
    startX_ = x;
    startY_ = y;
}

void DebuggerButton::Move(float pointerX, float pointerY) {
    if (!pressed_) {
        return;
    }
    const float dx = pointerX - pressX_;
    const float dy = pointerY - pressY_;
    if (!dragging_ && std::hypot(dx, dy) > kDragThreshold) {
        dragging_ = true;
    }
    if (dragging_) {
        x = startX_ + dx;
        y = startY_ + dy;
    }
}

void DebuggerButton::Release() {
    if (pressed_ && !dragging_) {
        TogglePanel();
    }
    pressed_ = false;
    dragging_ = false;
}

}  // namespace cf::devtools
