#pragma once

// One pointer (mouse or finger) as seen in one frame. Filled by the window backend from mouse and
// touch events, or by a script in headless runs; the game only ever reads this record.
namespace cf::input {

struct PointerState {
    bool wentDown = false;  // pressed during this frame
    bool held = false;      // down at the end of this frame
    bool wentUp = false;    // released during this frame
    float x = 0.0f;         // screen pixels, origin top-left
    float y = 0.0f;
    float wheel = 0.0f;  // wheel notches turned during this frame, positive away from the user
};

}  // namespace cf::input
