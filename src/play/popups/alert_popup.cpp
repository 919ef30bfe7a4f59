/*
 * Builds a notice panel whose message is filled in later: the constructor keeps the label that
 * BuildNotice returns, SetText wraps new text into it and Text reads it back.
 */
#include "play/popups/alert_popup.h"

#include "play/popups/notice_layout.h"
#include "ui/popup_kit.h"

namespace cf::play {

namespace kit = ui::kit;

AlertPopup::AlertPopup(ui::UiContext& ui, scene::ObjectId root)
    : AnimatedPopup(ui, root, {900, 880}, "panel_small") {
    textLabel = BuildNotice(
        GetScene(), content_, "Oops!", "icon_alert", [this] { OnButtonPressed(); },
        [this] { OnCloseButtonPressed(); });
}

void AlertPopup::SetText(const std::string& text) {
    kit::SetWrappedText(GetScene(), textLabel, text, kNoticeMessageWidth);
}

std::string AlertPopup::Text() const {
    return kit::GetText(GetScene(), textLabel);
}

}  // namespace cf::play
