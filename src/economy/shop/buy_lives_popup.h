#pragma once

#include <memory>
#include <string>

#include "board/game_configuration.h"
#include "economy/check_for_free_lives.h"
#include "economy/shop/shop_popups.h"
#include "online/game_ads.h"
#include "online/reward_request.h"
#include "ui/animated_popup.h"

namespace cf::economy {

// The lives shop: all lives for `LivesRefillCost` coins, or one life for a watched video. Each
// offer goes grey once used (the refill also at full lives); a player short of coins is sent to
// the coin shop and comes back to a fresh lives shop.
class BuyLivesPopup final : public ui::AnimatedPopup {
public:
    BuyLivesPopup(ui::UiContext& ui, scene::ObjectId root, const ShopServices& services);

    void Start() override;

    void OnRefillButtonPressed();
    void OnVideoButtonPressed();

    std::shared_ptr<const board::GameConfiguration> gameConfig;
    scene::ObjectId refillButton;
    scene::ObjectId videoButton;
    // Under the video button: what it gives, or why it is off.
    scene::ObjectId videoCaption;
    scene::ObjectId refillButtonImage;
    std::string refillButtonDisabledSprite = "button_grey";
    scene::ObjectId videoButtonImage;
    std::string videoButtonDisabledSprite = "button_grey";
    scene::ObjectId livesParticles;
    scene::ObjectId coinParticles;
    online::GameAds* gameAds = nullptr;

private:
    void DisableRefill();
    void DisableVideo(std::string_view reason);
    // The screen's life timer, or null.
    CheckForFreeLives* FreeLivesChecker() const;
    void ShowLives();

    scene::ObjectId livesText_;
    online::RewardRequest reward_;
};

}  // namespace cf::economy
