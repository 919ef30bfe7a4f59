/*
 * Adds a content panel with opening and closing motion to the base popup. The constructor builds
 * the content and hooks the closing motion to OnClose, Start begins the opening motion before the
 * base step runs, and the button helpers search from the popup's root.
 */
#include "ui/animated_popup.h"

#include "platform/scene/components.h"
#include "ui/elements.h"
#include "ui/popup_kit.h"
#include "ui/popup_motion.h"

namespace cf::ui {

AnimatedPopup::AnimatedPopup(UiContext& ui, scene::ObjectId root, Vec2 contentSize,
                             std::string_view panelSprite)
    : Popup(ui, root) {
    scene::Scene& scene = GetScene();
    scene.AddComponent(root, scene::Animator{});
    if (panelSprite.empty()) {
        content_ = CreateElement(scene, "Content", root, RectTransform::Fixed(contentSize));
    } else {
        content_ = kit::CreateContent(scene, root, contentSize, panelSprite);
    }
    OnClose.AddListener([this] {
        // Buttons are switched off before the motion starts, so a tap on the shrinking panel does
        // not run an action.
        kit::DisableButtons(GetScene(), Root());
        motion::PlayClose(ui_, content_);
    });
}

void AnimatedPopup::Start() {
    motion::PlayOpen(ui_, content_);
    Popup::Start();
}

std::vector<std::string> AnimatedPopup::ButtonNames() const {
    return kit::ButtonNames(GetScene(), Root());
}

scene::ObjectId AnimatedPopup::Button(std::string_view name) const {
    return kit::FindButton(GetScene(), Root(), name);
}

bool AnimatedPopup::Press(std::string_view name) {
    return kit::PressButton(GetScene(), Root(), name);
}

}  // namespace cf::ui
