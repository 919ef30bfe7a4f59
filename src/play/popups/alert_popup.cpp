#include "play/popups/alert_popup.h"

#include "ui/popup_kit.h"

namespace cf::play {

namespace kit = ui::kit;
using ui::RectTransform;

namespace {

constexpr float kMessageWidth = 760.0f;

}  // namespace

AlertPopup::AlertPopup(ui::UiContext& ui, scene::ObjectId root)
    : AnimatedPopup(ui, root, {900, 880}, "panel_small") {
    scene::Scene& scene = GetScene();
    kit::CreateTitle(scene, content_, "Oops!", 680.0f);
    kit::CreatePicture(scene, "Icon", content_, RectTransform::Fixed({192, 192}, {0, 150}),
                       "icon_alert");
    textLabel = kit::CreateLabel(scene, "Message", content_,
                                 RectTransform::Fixed({kMessageWidth, 160}, {0, -60}), "");
    kit::CreateTextButton(scene, "ok", content_, RectTransform::Fixed({320, 128}, {0, -270}),
                          kit::ButtonColor::Green, "OK", [this] { OnButtonPressed(); });
    kit::CreateCloseButton(scene, content_, [this] { OnCloseButtonPressed(); });
}

void AlertPopup::SetText(const std::string& text) {
    kit::SetWrappedText(GetScene(), textLabel, text, kMessageWidth);
}

std::string AlertPopup::Text() const {
    return kit::GetText(GetScene(), textLabel);
}

}  // namespace cf::play
