/*
 * Turns a press held long enough into one onHold event. The pointer target's handlers start and
 * cancel the hold, and Update, which must be called every frame, counts the time and fires.
 */
#include "ui/holding_button.h"

namespace cf::ui {

void HoldingButton::OnPointerDown(scene::Scene&, scene::ObjectId, const PointerEventData&) {
    holdTime = 0.0f;
    isHold = true;
}

void HoldingButton::OnPointerUp(scene::Scene&, scene::ObjectId, const PointerEventData&) {
    isHold = false;
}

void HoldingButton::OnPointerExit(scene::Scene&, scene::ObjectId, const PointerEventData&) {
    isHold = false;
}

void HoldingButton::Update(scene::Scene&, scene::ObjectId, float dt) {
    if (!isHold) {
        return;
    }
    // The time is tested before dt is added, so the event comes one update after the limit is
    // reached: at dt 0.25 the fourth update makes 1.0 and the fifth fires.
    if (holdTime < HoldSeconds) {
        holdTime += dt;
        return;
    }
    // Disarmed before the listeners run: they may remove this component, so its fields must not be
    // touched after Invoke.
    holdTime = 0.0f;
    isHold = false;
    onHold.Invoke();
}

HoldingButton* AddHoldingButton(scene::Scene& scene, scene::ObjectId id,
                                std::function<void()> onHold) {
    // Starts from the element's present target, if it has one, so its onClick and onEnter are
    // kept.
    PointerTarget target = scene.GetComponent<PointerTarget>(id)
                               ? *scene.GetComponent<PointerTarget>(id)
                               : PointerTarget{};
    target.onDown = [](scene::Scene& s, scene::ObjectId self, const PointerEventData& e) {
        if (auto* button = s.GetComponent<HoldingButton>(self)) {
            button->OnPointerDown(s, self, e);
        }
    };
    target.onUp = [](scene::Scene& s, scene::ObjectId self, const PointerEventData& e) {
        if (auto* button = s.GetComponent<HoldingButton>(self)) {
            button->OnPointerUp(s, self, e);
        }
    };
    target.onExit = [](scene::Scene& s, scene::ObjectId self, const PointerEventData& e) {
        if (auto* button = s.GetComponent<HoldingButton>(self)) {
            button->OnPointerExit(s, self, e);
        }
    };
    scene.AddComponent(id, target);
    HoldingButton button;
    button.onHold.AddListener(std::move(onHold));
    return scene.AddComponent(id, std::move(button));
}

}  // namespace cf::ui
