#include "play/popups/end_game_award_popup.h"

#include "ui/popup_kit.h"

namespace cf::play {

namespace kit = ui::kit;
using ui::RectTransform;

EndGameAwardPopup::EndGameAwardPopup(ui::UiContext& ui, scene::ObjectId root)
    : AnimatedPopup(ui, root, {768, 320}, "award_banner") {
    // The word goes on the banner's band, a little below its middle.
    kit::CreateLabel(GetScene(), "Label", content_, RectTransform::Fixed({560, 100}, {0, -58}),
                     "Bonus time!", 72.0f, kit::kWhite);
}

void EndGameAwardPopup::Start() {
    AnimatedPopup::Start();
    After(kShownSeconds, [this] { Close(); });
}

}  // namespace cf::play
