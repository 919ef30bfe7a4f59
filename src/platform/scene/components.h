#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/sprite_draw.h"

// Components every scene can carry. Game code adds its own component types beside these.
namespace cf::scene {

struct Sprite {
    std::string sprite{};  // atlas sprite name
    float width = 1.0f;    // world units (canvas units in DrawSpace::Canvas), before scale
    float height = 1.0f;
    Rgba color{};
    float alpha = 1.0f;  // multiplies color.a; fades write here so the authored colour survives
    int sortingOrder = 0;
    bool flipX = false;
    bool visible = true;
    DrawSpace space = DrawSpace::World;
    SliceBorder slice{};  // all zero: the border the atlas declares for the sprite, if any
    // Drawn units per source pixel of the border; 0: one canvas unit, or a hundredth of a world
    // unit (a 128 px cell is 1.28).
    float slicePixelSize = 0.0f;
};

enum class TextAlign : int { Left = -1, Center = 0, Right = 1 };

struct Label {
    std::string text{};
    Rgba color{};
    float alpha = 1.0f;  // multiplies color.a, like Sprite::alpha
    float size = 1.0f;   // line height before scale
    TextAlign alignment = TextAlign::Center;
    int sortingOrder = 0;
    bool visible = true;
    DrawSpace space = DrawSpace::World;
};

enum class ColliderShape { Box, Circle };

// A pickable area on a named layer ("Tile", "Button", ...), centred on the object and turning and
// scaling with it.
struct Collider {
    std::string layer = "Default";
    ColliderShape shape = ColliderShape::Box;
    float width = 1.0f;  // box
    float height = 1.0f;
    float radius = 0.5f;  // circle
};

// Stands in for an animation state machine: it records what the game asked for, so tests can
// check it and the presentation can play the matching clips.
struct Animator {
    std::vector<std::string> triggers;  // every trigger set, oldest first, until taken
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, float, std::less<>> floats;
    // Renewed with a value never used before on every change, so a watcher that saw this stamp
    // has seen this state (a copy carries the stamp with the state).
    std::uint64_t stamp = 0;

    void SetTrigger(std::string_view name);
    bool HasTrigger(std::string_view name) const;
    int TriggerCount(std::string_view name) const;
    // Hands the pending triggers to whoever plays them and forgets them.
    std::vector<std::string> TakeTriggers();

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    // Parameters never set read as false / 0, as in a fresh state machine.
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
};

}  // namespace cf::scene
