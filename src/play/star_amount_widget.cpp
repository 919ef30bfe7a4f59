#include "play/star_amount_widget.h"

#include <string>

#include "economy/economy_keys.h"
#include "economy/shop/shop_popups.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/components.h"
#include "play/in_level_interface.h"
#include "ui/elements.h"

namespace cf::play {

StarAmountWidget::StarAmountWidget(scene::Scene& scene, economy::StarSystem& stars,
                                   scene::ObjectId text)
    : starsSystem(stars), numStarsText(text), scene_(scene) {}

StarAmountWidget::~StarAmountWidget() {
    // The handler captures this widget, so it must not outlive it.
    starsSystem.Unsubscribe(handler_);
}

void StarAmountWidget::Start() {
    prefs::Preferences& stored = starsSystem.Prefs();
    if (!stored.Has(economy::Keys::PlayerStars)) {
        stored.SetInt(economy::Keys::PlayerStars, 0);
    }
    Show(stored.GetInt(economy::Keys::PlayerStars));
    if (handler_.IsNull()) {
        handler_ = starsSystem.Subscribe([this](int stars) { Show(stars); });
    }
}

void StarAmountWidget::Show(int stars) {
    if (auto* label = scene_.GetComponent<scene::Label>(numStarsText)) {
        label->text = economy::GroupDigits(stars);
    }
}

scene::ObjectId BuildStarPlate(scene::Scene& scene, scene::ObjectId parent, ui::RectTransform rect,
                               int order) {
    const scene::ObjectId plate =
        ui::CreateImage(scene, "StarAmountWidget", parent, rect,
                        ui::Image{.sprite = std::string(in_level_looks::kBalancePlate),
                                  .sortingOrder = order,
                                  .raycastTarget = false});
    // The star hangs on the plate's left edge: for a plate 300 wide its centre is at -150 + 10 =
    // -140.
    ui::CreateImage(
        scene, "Star", plate,
        ui::RectTransform::Fixed({84.0f, 84.0f}, {-rect.sizeDelta.x * 0.5f + 10.0f, 2.0f}),
        ui::Image{.sprite = "icon_star", .sortingOrder = order + 1, .raycastTarget = false});
    // The text is 80 narrower than the plate and shifted right by 20 to leave room for the star.
    return ui::CreateText(
        scene, "Stars", plate,
        ui::RectTransform::Fixed({rect.sizeDelta.x - 80.0f, 80.0f}, {20.0f, 0.0f}),
        ui::Text{.text = "0",
                 .size = 48.0f,
                 .color = in_level_looks::kDarkText,
                 .sortingOrder = order + 1});
}

}  // namespace cf::play
