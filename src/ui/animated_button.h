#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/scene/scene.h"
#include "ui/event.h"
#include "ui/pointer_router.h"

namespace cf::ui {

// A button that plays its press animation before it acts and ignores taps for a while after one,
// so a quick double tap does not run the action twice.
struct AnimatedButton {
    static constexpr std::string_view PressedTrigger = "Pressed";
    static constexpr float ActionDelay = 0.1f;  // seconds from the tap to onClick
    static constexpr float BlockTime = 0.5f;    // seconds further taps are ignored

    bool Interactable = true;
    Event onClick;
    bool blockInput = false;

    void OnPointerClick(scene::Scene& scene, scene::ObjectId self, const PointerEventData& event);
    void Update(scene::Scene& scene, scene::ObjectId self, float dt);
    // The action and the end of the block fall due; a tap must not meet a block already over.
    std::optional<double> FrameDue(const scene::Scene& scene, scene::ObjectId self) const;
    // Deactivation drops the pending action and the block, as stopping the button's timers would.
    void OnDisable(scene::Scene& scene, scene::ObjectId self);

    // Timers of the tap in progress; the tap's own frame does not count towards them.
    float sinceTap = 0.0f;
    bool actionPending = false;
    bool tapThisFrame = false;
};

// Adds an AnimatedButton and the pointer target that feeds it.
AnimatedButton* AddAnimatedButton(scene::Scene& scene, scene::ObjectId id,
                                  std::function<void()> onClick = {});

}  // namespace cf::ui
