/*
 * Lays out the parts of a small notice under a popup's content element, leaving the popup to
 * supply the two button handlers and, later, the message.
 */
#include "play/popups/notice_layout.h"

#include "ui/popup_kit.h"

namespace cf::play {

namespace kit = ui::kit;
using ui::RectTransform;

scene::ObjectId BuildNotice(scene::Scene& scene, scene::ObjectId content, const std::string& title,
                            const std::string& icon, std::function<void()> onOk,
                            std::function<void()> onClose) {
    kit::CreateTitle(scene, content, title, 680.0f);
    kit::CreatePicture(scene, "Icon", content, RectTransform::Fixed({192, 192}, {0, 150}), icon);
    // Created with empty text; the returned id is the caller's means of setting it, within the
    // fixed 760 by 160 box.
    const scene::ObjectId message = kit::CreateLabel(
        scene, "Message", content, RectTransform::Fixed({kNoticeMessageWidth, 160}, {0, -60}), "");
    kit::CreateTextButton(scene, "ok", content, RectTransform::Fixed({320, 128}, {0, -270}),
                          kit::ButtonColor::Green, "OK", std::move(onOk));
    kit::CreateCloseButton(scene, content, std::move(onClose));
    return message;
}

}  // namespace cf::play
