#pragma once

#include <optional>
#include <string>

#include "platform/scene/component_box.h"
#include "platform/scene/scene.h"
#include "platform/scene/vec.h"

namespace cf::ui {

// Shows an AnimatedButton's "Pressed" trigger: for a moment the button's image takes its
// "_pressed" sprite, or, for art without one, the button shrinks a little. Sits beside the
// button's Animator and consumes the trigger.
struct PressedLook {
    static constexpr float Seconds = 0.15f;
    static constexpr float Scale = 0.92f;
    static constexpr std::string_view Suffix = "_pressed";

    bool swapSprite = false;  // the art has a "<sprite>_pressed"; otherwise shrink
    scene::ObjectId target;   // what shows the press; null: the button itself

    void Update(scene::Scene& scene, scene::ObjectId self, float dt);
    std::optional<double> FrameDue(const scene::Scene& scene, scene::ObjectId self) const;
    void OnDisable(scene::Scene& scene, scene::ObjectId self);
    void RemapObjects(const scene::ObjectRemap& remap) { target = remap(target); }

    // The look of the press in progress.
    bool pressed = false;
    float left = 0.0f;
    std::string normalSprite;
    scene::Vec3 normalScale{1.0f, 1.0f, 1.0f};

private:
    void Begin(scene::Scene& scene, scene::ObjectId shown);
    void End(scene::Scene& scene, scene::ObjectId shown);
    scene::ObjectId Shown(scene::ObjectId self) const { return target.IsNull() ? self : target; }
};

// Adds an Animator (where the button's trigger lands) and a PressedLook, shown on `target`
// (null: the button).
void AddPressedLook(scene::Scene& scene, scene::ObjectId button, bool swapSprite,
                    scene::ObjectId target = {});

}  // namespace cf::ui
