#pragma once

#include <functional>
#include <optional>

#include "platform/scene/scene.h"
#include "ui/event.h"
#include "ui/pointer_router.h"

namespace cf::ui {

// Fires once per press, after the press has been held for HoldSeconds; letting go or sliding off
// first fires nothing.
struct HoldingButton {
    static constexpr float HoldSeconds = 1.0f;

    Event onHold;
    float holdTime = 0.0f;  // seconds held so far
    bool isHold = false;    // a press is in progress

    void OnPointerDown(scene::Scene& scene, scene::ObjectId self, const PointerEventData& event);
    void OnPointerUp(scene::Scene& scene, scene::ObjectId self, const PointerEventData& event);
    void OnPointerExit(scene::Scene& scene, scene::ObjectId self, const PointerEventData& event);
    void Update(scene::Scene& scene, scene::ObjectId self, float dt);
    std::optional<double> FrameDue(const scene::Scene&, scene::ObjectId) const {
        return isHold ? std::optional<double>(HoldSeconds - holdTime) : std::nullopt;
    }
};

// Adds a HoldingButton and the pointer target that feeds it.
HoldingButton* AddHoldingButton(scene::Scene& scene, scene::ObjectId id,
                                std::function<void()> onHold = {});

}  // namespace cf::ui
