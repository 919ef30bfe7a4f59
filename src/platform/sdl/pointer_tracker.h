#pragma once

#include <cstdint>
#include <optional>

#include "platform/input/pointer.h"

namespace cf::sdl {

// Merges mouse and touch into the one pointer the game reads. The first mouse button or finger
// to press owns the gesture until it lifts; anything else meanwhile is ignored, so each gesture
// counts once and a second finger cannot hijack a chain.
class PointerTracker {
public:
    enum class Source : std::uint8_t { Mouse, Finger };

    void Press(Source source, std::int64_t id, float x, float y);
    void Move(Source source, std::int64_t id, float x, float y);
    void Release(Source source, std::int64_t id, float x, float y);
    // Ends a held gesture where it is, e.g. when the window loses focus mid-drag.
    void Cancel();

    // The record for the frame just gathered; starts the next one.
    input::PointerState TakeFrame();

private:
    struct Owner {
        Source source = Source::Mouse;
        std::int64_t id = 0;
    };
    bool Owns(Source source, std::int64_t id) const;

    std::optional<Owner> owner_;
    input::PointerState frame_;
};

}  // namespace cf::sdl
