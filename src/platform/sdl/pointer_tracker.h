#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/input/pointer.h"

namespace cf::sdl {

// Merges mouse and touch into the one pointer the game reads. The first mouse button or finger
// to press owns the gesture until it lifts; anything else meanwhile is ignored, so each gesture
// counts once and a second finger cannot hijack a chain. A frame reports at most one press or
// release, at the place it happened: a press and a release that arrive together are seen in
// consecutive frames.
class PointerTracker {
public:
    enum class Source : std::uint8_t { Mouse, Finger };

    void Press(Source source, std::int64_t id, float x, float y);
    void Move(Source source, std::int64_t id, float x, float y);
    void Release(Source source, std::int64_t id, float x, float y);
    // Ends a held gesture where it is, e.g. when the window loses focus mid-drag.
    void Cancel();
    // Wheel notches (positive away from the user), summed into the next frame.
    void Wheel(float notches) { wheel_ += notches; }

    // The record for the next frame, from the events gathered so far.
    input::PointerState TakeFrame();

private:
    struct Owner {
        Source source = Source::Mouse;
        std::int64_t id = 0;
    };
    struct Step {
        enum Kind : std::uint8_t { Down, Move, Up } kind;
        float x;
        float y;
    };
    bool Owns(Source source, std::int64_t id) const;

    std::optional<Owner> owner_;
    float lastX_ = 0.0f;
    float lastY_ = 0.0f;
    std::deque<Step> steps_;
    input::PointerState state_;
    float wheel_ = 0.0f;
};

}  // namespace cf::sdl
