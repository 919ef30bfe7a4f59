#include "app/sim/sim_buttons.h"

#include "play/game_screen.h"
#include "ui/pointer_router.h"
#include "ui/popup_kit.h"
#include "village/decoration_popup.h"

namespace cf::sim {

scene::ObjectId FindSimButton(play::HeadlessGame& game, std::string_view popup,
                              std::string_view button) {
    if (ui::BaseScreen* screen = game.CurrentScreen();
        screen != nullptr && popup == screen->Name()) {
        return screen->FindButton(button);
    }
    const scene::ObjectId root = game.FindOpenPopup(popup);
    if (root.IsNull()) {
        // An overlay of the current screen goes by its name, as its buttons' parent does.
        if (ui::BaseScreen* screen = game.CurrentScreen()) {
            return screen->FindButton(std::string(popup) + "/" + std::string(button));
        }
        return scene::kNullObject;
    }
    const scene::Scene& scene = game.Engine().scene;
    // The decoration popup shows a page of rows at a time: turn to the named row's page.
    if (auto* decorations = dynamic_cast<village::DecorationPopup*>(ui::FindPopup(scene, root))) {
        decorations->Reveal(button);
    }
    // A button two of a popup's items share goes by its item: "hammer/BuyButton".
    if (const scene::ObjectId named = ui::kit::FindButton(scene, root, button);
        !named.IsNull() && scene.ActiveInHierarchy(named)) {
        return named;
    }
    for (const scene::ObjectId id : scene.FindObjectsOfType<ui::PointerTarget>()) {
        if (scene.Name(id) == button && scene.IsDescendantOf(id, root) &&
            scene.ActiveInHierarchy(id)) {
            return id;
        }
    }
    return scene::kNullObject;
}

}  // namespace cf::sim
