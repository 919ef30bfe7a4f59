#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "board/game_configuration.h"
#include "economy/coins_system.h"
#include "ui/popup_library.h"

namespace cf::economy {

// Resource names of the shops, and of the notice a failed video opens.
namespace shop_names {
inline constexpr std::string_view BuyCoins = "Popups/BuyCoinsPopup";
inline constexpr std::string_view BuyLives = "Popups/BuyLivesPopup";
inline constexpr std::string_view BuyPowerups = "Popups/BuyPowerupsPopup";
inline constexpr std::string_view Connection = "Popups/ConnectionPopup";
}  // namespace shop_names

// The long-lived objects the shops take references to; they must outlive every shop.
struct ShopServices {
    std::shared_ptr<const board::GameConfiguration> gameConfig;
    CoinsSystem* coinsSystem = nullptr;
};

// Registers the coin shop, the lives shop and the single-powerup offer. A missing configuration
// is logged and replaced by one of zeros; a missing coin balance is logged and the shops that
// spend coins then sell nothing.
void RegisterShopPopups(ui::PopupLibrary& library, ShopServices services);

// "num_boosters_{0}" of a powerup.
std::string NumBoostersKey(board::PowerupType type);

// A balance with the digit groups separated ("12,500"), no decimals.
std::string GroupDigits(int value);

}  // namespace cf::economy
