#include "economy/shop/buy_powerups_popup.h"

#include <optional>

#include "economy/economy_keys.h"
#include "economy/shop/buy_coins_popup.h"
#include "platform/audio/sound_player.h"
#include "platform/prefs/preferences.h"
#include "ui/base_screen.h"
#include "ui/popup_kit.h"

namespace cf::economy {

namespace kit = ui::kit;
using ui::RectTransform;

namespace {

constexpr float kDescriptionWidth = 760.0f;

// What one purchase gives and costs: `units` powerups together for `price` coins, not a price per
// unit.
struct Offer {
    int units = 0;
    int price = 0;
};

// Hammer, rolling pin and swap have their own pairs; every other type the colour bomb's.
Offer OfferFor(const board::GameConfiguration& config, board::PowerupType type) {
    switch (type) {
        case board::PowerupType::Hammer:
            return {config.CrusherPowerupAmount, config.CrusherPowerupPrice};
        case board::PowerupType::RollingPin:
            return {config.BombPowerupAmount, config.BombPowerupPrice};
        case board::PowerupType::Swap:
            return {config.SwapPowerupAmount, config.SwapPowerupPrice};
        default:
            return {config.ColorBombPowerupAmount, config.ColorBombPowerupPrice};
    }
}

struct Texts {
    const char* name;
    const char* description;
};

// The texts for the four types this popup describes. The rest give nullopt, which makes
// Initialize() leave the labels alone. The pointers refer to string literals, so they stay valid
// after the return.
std::optional<Texts> TextsFor(board::PowerupType type) {
    switch (type) {
        case board::PowerupType::Hammer:
            return Texts{"Hammer", "Destroys a single tile."};
        case board::PowerupType::RollingPin:
            return Texts{"Bomb", "Destroys nine tiles."};
        case board::PowerupType::Swap:
            return Texts{"Swap", "Swaps two tiles."};
        case board::PowerupType::MagicWand:
            return Texts{"Color bomb", "Destroys all tiles of the selected color."};
        default:
            return std::nullopt;
    }
}

}  // namespace

// The sprite list is indexed by the numeric value of PowerupType, so its order has to follow the
// enum; a type inserted in the middle of the enum needs its sprite at the same place here. The
// icon, amount, description and price stay blank until Initialize() sets them.
BuyPowerupsPopup::BuyPowerupsPopup(ui::UiContext& ui, scene::ObjectId root,
                                   const ShopServices& services)
    : AnimatedPopup(ui, root, {900, 1100}),
      gameConfig(services.gameConfig),
      coinsSystem(services.coinsSystem),
      powerupSprites{"powerup_icon_hammer",       "powerup_icon_rolling_pin",
                     "powerup_icon_swap",         "powerup_icon_magic_wand",
                     "powerup_icon_super_bomb",   "powerup_icon_five_move",
                     "powerup_icon_magic_rainbow"} {
    scene::Scene& scene = GetScene();
    powerupNameText = kit::CreateTitle(scene, content_, "Powerup", 680.0f);
    kit::CreatePicture(scene, "Slot", content_, RectTransform::Fixed({220, 220}, {-60, 250}),
                       "powerup_slot");
    powerupImage = kit::CreatePicture(scene, "Icon", content_,
                                      RectTransform::Fixed({128, 128}, {-60, 250}), "");
    powerupAmountText = ui::CreateText(
        scene, "Amount", content_, RectTransform::Fixed({200, 90}, {80, 250}),
        ui::Text{
            .text = "", .size = 80.0f, .color = kit::kInk, .alignment = scene::TextAlign::Left});
    powerupDescriptionText = kit::CreateLabel(
        scene, "Description", content_, RectTransform::Fixed({kDescriptionWidth, 130}, {0, 40}), "",
        kit::kSmallSize);
    const scene::ObjectId price =
        ui::CreateElement(scene, "Price", content_, RectTransform::Fixed({400, 80}, {0, -110}));
    kit::CreatePicture(scene, "Coin", price, RectTransform::Fixed({72, 72}, {-60, 0}), "icon_coin");
    powerupPriceText = ui::CreateText(
        scene, "PriceText", price, RectTransform::Fixed({200, 64}, {-6, 0}),
        ui::Text{
            .text = "", .size = 56.0f, .color = kit::kInk, .alignment = scene::TextAlign::Left});
    kit::CreateTextButton(scene, "buy", content_, RectTransform::Fixed({360, 128}, {0, -300}),
                          kit::ButtonColor::Green, "Buy", [this] { OnBuyButtonPressed(); });
    kit::CreateCloseButton(scene, content_, [this] { Close(); });

    // ParentScreen is read when the event fires rather than captured now. On a screen that isn't a
    // ShopGameScreen the cast gives null and nothing is locked.
    OnOpen.AddListener([this] {
        if (auto* game = dynamic_cast<ShopGameScreen*>(ParentScreen)) {
            game->OpenTopCanvas();
            game->LockInput();
        }
    });
    // Mirrors the OnOpen listener. Whatever is locked or opened there must be undone here, or the
    // game would stay blocked after the popup has gone.
    OnClose.AddListener([this] {
        if (auto* game = dynamic_cast<ShopGameScreen*>(ParentScreen)) {
            game->CloseTopCanvas();
            game->UnlockInput();
        }
    });
}

void BuyPowerupsPopup::Initialize(board::PowerupType type, PowerupAmountView* button) {
    scene::Scene& scene = GetScene();
    powerupType = type;
    powerupButton = button;
    const auto index = static_cast<std::size_t>(type);
    // The bound keeps a type without a sprite from reading past the list. A negative enum value
    // would become a huge index and be skipped as well.
    if (index < powerupSprites.size()) {
        kit::SetSprite(scene, powerupImage, powerupSprites[index]);
    }
    // The type, button and icon are already set by now, so a type without texts keeps the title
    // "Powerup" and blank labels.
    const std::optional<Texts> texts = TextsFor(type);
    if (!texts) {
        return;
    }
    const Offer offer = OfferFor(*gameConfig, type);
    kit::SetText(scene, powerupNameText, texts->name);
    kit::SetWrappedText(scene, powerupDescriptionText, texts->description, kDescriptionWidth);
    // An offer of 3 units for 100 coins reads "x3" and "100".
    kit::SetText(scene, powerupAmountText, "x" + std::to_string(offer.units));
    kit::SetText(scene, powerupPriceText, std::to_string(offer.price));
}

void BuyPowerupsPopup::OnBuyButtonPressed() {
    prefs::Preferences& store = ui_.services.prefs;
    const std::string key = NumBoostersKey(powerupType);
    const int owned = store.GetInt(key, 0);
    Close();
    ui::BaseScreen* screen = ParentScreen;
    if (!dynamic_cast<ShopGameScreen*>(screen)) {
        return;
    }
    const Offer offer = OfferFor(*gameConfig, powerupType);
    if (!store.Has(Keys::NumCoins)) {
        store.SetInt(Keys::NumCoins, gameConfig->InitialCoins);
    }
    if (!coinsSystem || store.GetInt(Keys::NumCoins) < offer.price) {
        const board::PowerupType type = powerupType;
        PowerupAmountView* button = powerupButton;
        screen->OpenPopup<BuyCoinsPopup>(
            std::string(shop_names::BuyCoins),
            [screen, type, button](BuyCoinsPopup& shop) {
                shop.OnClose.AddListener([screen, type, button] {
                    screen->OpenPopup<BuyPowerupsPopup>(
                        std::string(shop_names::BuyPowerups),
                        [type, button](BuyPowerupsPopup& retry) { retry.Initialize(type, button); },
                        true);
                });
            },
            true);
        return;
    }
    coinsSystem->SpendCoins(offer.price);
    ui_.services.sound.PlaySoundFx("BuyCoinsButton");
    store.SetInt(key, owned + offer.units);
    if (powerupButton) {
        powerupButton->UpdateAmount(owned + offer.units);
    }
}

}  // namespace cf::economy
