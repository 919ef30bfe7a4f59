#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/enums.h"
#include "board/game_configuration.h"
#include "economy/shop/shop_popups.h"
#include "economy/shop/shop_screen.h"
#include "ui/animated_popup.h"

namespace cf::economy {

// One powerup offered on the game screen: its picture, name, units, description and price.
// Short of coins, the player goes to the coin shop and comes back to the same offer.
class BuyPowerupsPopup final : public ui::AnimatedPopup {
public:
    BuyPowerupsPopup(ui::UiContext& ui, scene::ObjectId root, const ShopServices& services);

    // `button` (the one to refresh after buying) must outlive the popup and its retry.
    void Initialize(board::PowerupType type, PowerupAmountView* button);
    // Closes the popup; on the game screen buys the offer or sends the player for coins.
    void OnBuyButtonPressed();

    std::shared_ptr<const board::GameConfiguration> gameConfig;
    CoinsSystem* coinsSystem = nullptr;
    // Icon per PowerupType.
    std::vector<std::string> powerupSprites;
    scene::ObjectId powerupImage;
    scene::ObjectId powerupNameText;
    scene::ObjectId powerupAmountText;
    scene::ObjectId powerupDescriptionText;
    scene::ObjectId powerupPriceText;
    board::PowerupType powerupType = board::PowerupType::Hammer;
    PowerupAmountView* powerupButton = nullptr;
};

}  // namespace cf::economy
