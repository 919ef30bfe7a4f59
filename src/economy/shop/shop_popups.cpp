/*
 * Makes the three shops available by name and holds two text helpers. RegisterShopPopups() puts
 * the services in one shared, constant object, and each factory keeps a reference to it, so popups
 * can be built long after registration has returned.
 */
#include "economy/shop/shop_popups.h"

#include "economy/shop/buy_coins_popup.h"
#include "economy/shop/buy_lives_popup.h"
#include "economy/shop/buy_powerups_popup.h"
#include "platform/log/log.h"

namespace cf::economy {

namespace {

// T must have a constructor taking the context, the new root and the services.
template <class T>
ui::PopupLibrary::Factory ShopFactory(std::string rootName,
                                      std::shared_ptr<const ShopServices> services) {
    return [rootName = std::move(rootName), services](ui::UiContext& ui, scene::ObjectId parent) {
        const scene::ObjectId root =
            ui::CreateElement(ui.scene, rootName, parent, ui::RectTransform::Stretch());
        return std::unique_ptr<ui::Popup>(std::make_unique<T>(ui, root, *services));
    };
}

}  // namespace

void RegisterShopPopups(ui::PopupLibrary& library, ShopServices services) {
    // The popups read the configuration without a null check, so a missing one is replaced before
    // the services are shared.
    if (!services.gameConfig) {
        log::Error("shops: no game configuration; using one of zeros");
        services.gameConfig = std::make_shared<board::GameConfiguration>();
    }
    if (!services.coinsSystem) {
        log::Error("shops: no coin balance; nothing can be bought");
    }
    const auto shared = std::make_shared<const ShopServices>(std::move(services));
    library.Register(std::string(shop_names::BuyCoins),
                     ShopFactory<BuyCoinsPopup>("BuyCoinsPopup", shared));
    library.Register(std::string(shop_names::BuyLives),
                     ShopFactory<BuyLivesPopup>("BuyLivesPopup", shared));
    library.Register(std::string(shop_names::BuyPowerups),
                     ShopFactory<BuyPowerupsPopup>("BuyPowerupsPopup", shared));
}

// The enum's number becomes part of the key: value 2 gives "num_boosters_2". Renumbering the enum
// would attach stored counts to other powerups.
std::string NumBoostersKey(board::PowerupType type) {
    return "num_boosters_" + std::to_string(static_cast<int>(type));
}

std::string GroupDigits(int value) {
    // Widened before negating, since the lowest int has no positive counterpart.
    const std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For 1234567, commas go in where 6 and 3 digits remain, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(digits[i]);
    }
    return value < 0 ? "-" + grouped : grouped;
}

}  // namespace cf::economy
