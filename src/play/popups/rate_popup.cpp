#include "play/popups/rate_popup.h"

#include "platform/log/log.h"
#include "ui/popup_kit.h"

namespace cf::play {

namespace kit = ui::kit;
using ui::RectTransform;

RatePopup::RatePopup(ui::UiContext& ui, scene::ObjectId root, desktop::UrlOpener* urlOpener)
    : AnimatedPopup(ui, root, {900, 900}), urlOpener_(urlOpener) {
    scene::Scene& scene = GetScene();
    kit::CreateTitle(scene, content_, "Enjoying it?", 680.0f);
    kit::CreatePicture(scene, "Icon", content_, RectTransform::Fixed({192, 192}, {0, 170}),
                       "icon_rating_star");
    const scene::ObjectId message = kit::CreateLabel(
        scene, "Message", content_, RectTransform::Fixed({760, 140}, {0, -30}), "");
    kit::SetWrappedText(scene, message, "Tell us what you think: rate the game in the store!",
                        760.0f);
    kit::CreateTextButton(scene, "rate", content_, RectTransform::Fixed({360, 128}, {0, -260}),
                          kit::ButtonColor::Green, "Rate", [this] { OnRateButtonPressed(); });
    kit::CreateCloseButton(scene, content_, [this] { OnCloseButtonPressed(); });
}

std::string RatePopup::StoreLink() const {
    return std::string(kStoreDetails) + androidID;
}

void RatePopup::OnRateButtonPressed() {
    // Neither path closes the popup; the player does that with the close button.
    if (!urlOpener_) {
        log::Error("rate popup: no link opener; cannot open " + StoreLink());
        return;
    }
    urlOpener_->Open(StoreLink());
}

}  // namespace cf::play
