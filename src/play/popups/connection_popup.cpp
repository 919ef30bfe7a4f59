#include "play/popups/connection_popup.h"

#include "ui/popup_kit.h"

namespace cf::play {

namespace kit = ui::kit;
using ui::RectTransform;

namespace {

constexpr float kMessageWidth = 760.0f;

}  // namespace

ConnectionPopup::ConnectionPopup(ui::UiContext& ui, scene::ObjectId root)
    : AnimatedPopup(ui, root, {900, 880}, "panel_small") {
    scene::Scene& scene = GetScene();
    kit::CreateTitle(scene, content_, "No connection", 680.0f);
    kit::CreatePicture(scene, "Icon", content_, RectTransform::Fixed({192, 192}, {0, 150}),
                       "icon_connection_lost");
    const scene::ObjectId message = kit::CreateLabel(
        scene, "Message", content_, RectTransform::Fixed({kMessageWidth, 160}, {0, -60}), "");
    kit::SetWrappedText(scene, message, "The video could not be shown. Please try again later.",
                        kMessageWidth);
    kit::CreateTextButton(scene, "ok", content_, RectTransform::Fixed({320, 128}, {0, -270}),
                          kit::ButtonColor::Green, "OK", [this] { Close(); });
    kit::CreateCloseButton(scene, content_, [this] { Close(); });
}

}  // namespace cf::play
