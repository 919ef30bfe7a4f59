#include "ui/animated_button.h"

#include "platform/scene/components.h"

namespace cf::ui {

namespace {

// Frame times summed in single precision fall a hair short of a round delay.
constexpr float kSlack = 1e-4f;

}  // namespace

void AnimatedButton::OnPointerClick(scene::Scene& scene, scene::ObjectId self,
                                    const PointerEventData& event) {
    if (!Interactable || event.button != 0 || blockInput) {
        return;
    }
    // An inactive button gets no frames, so its block would never clear.
    if (!scene.ActiveInHierarchy(self)) {
        return;
    }
    blockInput = true;
    sinceTap = 0.0f;
    // Makes the next Update skip its `dt`, which covers time from before the tap.
    tapThisFrame = true;
    if (auto* animator = scene.GetComponent<scene::Animator>(self)) {
        animator->SetTrigger(PressedTrigger);
    }
    actionPending = true;
}

void AnimatedButton::Update(scene::Scene&, scene::ObjectId, float dt) {
    if (!blockInput && !actionPending) {
        return;
    }
    if (tapThisFrame) {
        tapThisFrame = false;
        return;
    }
    sinceTap += dt;
    // At 0.02 s a frame the fifth frame should reach 0.1; if the sum falls just short, the slack
    // still lets the action run on that frame and not one later.
    if (actionPending && sinceTap + kSlack >= ActionDelay) {
        actionPending = false;
        onClick.Invoke();  // may destroy this button: nothing of it is touched below
        return;
    }
    if (blockInput && sinceTap + kSlack >= BlockTime) {
        blockInput = false;
    }
}

std::optional<double> AnimatedButton::FrameDue(const scene::Scene&, scene::ObjectId) const {
    if (tapThisFrame) {
        return 0.0;
    }
    if (actionPending) {
        return static_cast<double>(ActionDelay - sinceTap);
    }
    if (blockInput) {
        return static_cast<double>(BlockTime - sinceTap);
    }
    return std::nullopt;
}

void AnimatedButton::OnDisable(scene::Scene&, scene::ObjectId) {
    blockInput = false;
    actionPending = false;
    tapThisFrame = false;
}

AnimatedButton* AddAnimatedButton(scene::Scene& scene, scene::ObjectId id,
                                  std::function<void()> onClick) {
    // An existing pointer target is copied, so its other settings survive and only its click
    // handler is replaced.
    PointerTarget target = scene.GetComponent<PointerTarget>(id)
                               ? *scene.GetComponent<PointerTarget>(id)
                               : PointerTarget{};
    target.onClick = [](scene::Scene& s, scene::ObjectId self, const PointerEventData& e) {
        // The button is looked up at each click, so the handler holds no pointer to a component
        // that may have gone.
        if (auto* button = s.GetComponent<AnimatedButton>(self)) {
            button->OnPointerClick(s, self, e);
        }
    };
    scene.AddComponent(id, target);
    AnimatedButton button;
    button.onClick.AddListener(std::move(onClick));
    return scene.AddComponent(id, std::move(button));
}

}  // namespace cf::ui
