/*
 * Builds a notice with a fixed message, all in the constructor. Both callbacks call Close, and the
 * label's id stays local because the text is not changed afterwards.
 */
#include "play/popups/connection_popup.h"

#include "play/popups/notice_layout.h"
#include "ui/popup_kit.h"

namespace cf::play {

namespace kit = ui::kit;

ConnectionPopup::ConnectionPopup(ui::UiContext& ui, scene::ObjectId root)
    : AnimatedPopup(ui, root, {900, 880}, "panel_small") {
    const scene::ObjectId message = BuildNotice(
        GetScene(), content_, "No connection", "icon_connection_lost", [this] { Close(); },
        [this] { Close(); });
    kit::SetWrappedText(GetScene(), message,
                        "The video could not be shown. Please try again later.",
                        kNoticeMessageWidth);
}

}  // namespace cf::play
