#include "economy/shop/buy_coins_popup.h"

#include "economy/economy_keys.h"
#include "economy/shop/shop_screen.h"
#include "platform/audio/sound_player.h"
#include "platform/prefs/preferences.h"
#include "ui/base_screen.h"
#include "ui/popup_kit.h"

namespace cf::economy {

namespace kit = ui::kit;

namespace {

constexpr std::string_view kTabSelected = "tab_selected";
constexpr std::string_view kTabOther = "tab_unselected";

// The units of a pack that count for `type`.
int UnitsFor(const board::StoreItem& pack, board::PowerupType type) {
    using board::PowerupType;
    // MagicRainbow has no case of its own and is served by the default, as is a type not listed
    // here.
    switch (type) {
        case PowerupType::Hammer:
            return pack.NumHammer;
        case PowerupType::RollingPin:
            return pack.NumRollingPin;
        case PowerupType::MagicWand:
            return pack.NumMagicWand;
        case PowerupType::SuperBomb:
            return pack.NumSuperBomb;
        case PowerupType::FiveMove:
            return pack.NumFiveMove;
        default:
            return pack.NumMagicRainbow;
    }
}

void AddOwned(prefs::Preferences& store, board::PowerupType type, int units) {
    const std::string key = NumBoostersKey(type);
    store.SetInt(key, store.GetInt(key, 0) + units);
}

}  // namespace

BuyCoinsPopup::BuyCoinsPopup(ui::UiContext& ui, scene::ObjectId root, const ShopServices& services)
    : AnimatedPopup(ui, root, {1120, 1600}),
      gameConfig(services.gameConfig),
      coinsSystem(services.coinsSystem) {
    scene::Scene& scene = GetScene();
    kit::CreateTitle(scene, content_, "Shop");
    static constexpr const char* kTabNames[kTabCount] = {"Offers", "Coins", "Powerups"};
    for (int i = 0; i < kTabCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Centres the row on the middle tab: indices 0, 1 and 2 give x = -320, 0 and 320.
        const float x = static_cast<float>(i - 1) * 320.0f;
        // `i` is captured by value, so each button keeps its own tab index after the loop ends.
        tabButtons[index] = kit::CreateImageButton(scene, "tab" + std::to_string(i), content_,
                                                   ui::RectTransform::Fixed({288, 112}, {x, 600}),
                                                   "tab_selected", [this, i] { OnTab(i); });
        kit::CreateLabel(scene, "Label", tabButtons[index],
                         ui::RectTransform::Fixed({250, 64}, {0, 0}), kTabNames[i], kit::kSmallSize,
                         kit::kInk);
        tabViews[index] = ui::CreateElement(scene, std::string("View") + kTabNames[i], content_,
                                            ui::RectTransform::Fixed({1040, 1180}, {0, -80}));
    }
    BuildBundles(tabViews[0]);
    BuildCoins(tabViews[kCoinTab]);
    BuildPowerups(tabViews[kPowerupsTab]);
    kit::CreateCloseButton(scene, content_, [this] { OnCloseButtonPressed(); });
    // Must follow the loop and the builders, since OnTab touches the buttons and views of all
    // three tabs.
    OnTab(0);

    // `ParentScreen` is read when the popup opens, not here in the constructor. Only a game screen
    // has its top canvas opened and its input locked.
    OnOpen.AddListener([this] {
        if (auto* game = dynamic_cast<ShopGameScreen*>(ParentScreen)) {
            game->OpenTopCanvas();
            game->LockInput();
        }
    });
    // Undoes the opening steps on a game screen and refreshes its powerup amounts, as purchases
    // may have changed them. Another screen that shows powerup counts needs only the refresh.
    OnClose.AddListener([this] {
        if (auto* game = dynamic_cast<ShopGameScreen*>(ParentScreen)) {
            game->CloseTopCanvas();
            game->UnlockInput();
            game->UpdatePowerupAmount();
        } else if (auto* counts = dynamic_cast<PowerupCountsScreen*>(ParentScreen)) {
            counts->UpdatePowerupAmount();
        }
    });
}

BuyCoinsPopup::~BuyCoinsPopup() {
    // The subscribed handler captures `this`, so it must not outlive the popup.
    if (coinsSystem) {
        coinsSystem->Unsubscribe(coinsHandler_);
    }
}

void BuyCoinsPopup::Start() {
    AnimatedPopup::Start();
    if (coinsSystem && coinsHandler_.IsNull()) {
        coinsHandler_ = coinsSystem->Subscribe([this](int coins) { OnCoinsChanged(coins); });
    }
    scene::Scene& scene = GetScene();
    const int coins = ui_.services.prefs.GetInt(Keys::NumCoins, kDisplayedCoinsWhenAbsent);
    ShowAffordable(coins);
    const auto& packs = gameConfig->BoosterItems;
    for (std::size_t i = 0; i < boosterItems.size() && i < packs.size(); ++i) {
        const scene::ObjectId buyButton = scene.FindChild(boosterItems[i], "BuyButton");
        kit::SetText(scene, scene.FindChild(buyButton, "price"),
                     std::to_string(packs[i].CostByCoins));
        const int counts[6] = {packs[i].NumSuperBomb,    packs[i].NumFiveMove,
                               packs[i].NumMagicRainbow, packs[i].NumHammer,
                               packs[i].NumMagicWand,    packs[i].NumRollingPin};
        for (int k = 0; k < 6; ++k) {
            const scene::ObjectId label =
                scene.FindChild(boosterItems[i], "booster" + std::to_string(k + 1));
            if (scene.IsAlive(label)) {
                kit::SetText(scene, label, std::to_string(counts[k]));
            }
        }
    }
}

void BuyCoinsPopup::OnTab(int tabIndex) {
    scene::Scene& scene = GetScene();
    currentTab_ = tabIndex;
    for (int k = 0; k < kTabCount; ++k) {
        const auto index = static_cast<std::size_t>(k);
        kit::SetSprite(scene, tabButtons[index],
                       std::string(k == tabIndex ? kTabSelected : kTabOther));
        kit::SetShown(scene, tabViews[index], k == tabIndex);
    }
    kit::SetShown(scene, shortNote, false);
}

void BuyCoinsPopup::SendShortOfCoins(int cost) {
    OnTab(kCoinTab);
    const int missing = cost - StoredCoins();
    scene::Scene& scene = GetScene();
    kit::SetText(scene, shortNote,
                 "Not enough coins: " + std::to_string(missing) + " more needed.");
    kit::SetShown(scene, shortNote, true);
}

void BuyCoinsPopup::ShowAffordable(int coins) {
    scene::Scene& scene = GetScene();
    const auto shade = [&](scene::ObjectId item, int cost) {
        kit::SetSprite(scene, scene.FindChild(item, "BuyButton"),
                       coins < cost ? greyButton : greenButton);
    };
    const auto& packs = gameConfig->BoosterItems;
    for (std::size_t i = 0; i < boosterItems.size() && i < packs.size(); ++i) {
        shade(boosterItems[i], packs[i].CostByCoins);
    }
    const auto& bundles = gameConfig->BundleItems;
    for (std::size_t i = 0; i < bundleItems.size() && i < bundles.size(); ++i) {
        shade(bundleItems[i], bundles[i].CostByCoins);
    }
}

int BuyCoinsPopup::StoredCoins() const {
    prefs::Preferences& store = ui_.services.prefs;
    if (!store.Has(Keys::NumCoins)) {
        store.SetInt(Keys::NumCoins, gameConfig->InitialCoins);
    }
    return store.GetInt(Keys::NumCoins);
}

void BuyCoinsPopup::OnBuyBoosters(board::PowerupType powerupType) {
    const board::StoreItem& pack = GetPowerupInfo(powerupType);
    const int coins = StoredCoins();
    if (!coinsSystem || coins < pack.CostByCoins) {
        SendShortOfCoins(pack.CostByCoins);
        return;
    }
    coinsSystem->SpendCoins(pack.CostByCoins);
    ui_.services.sound.PlaySoundFx("coin");
    AddOwned(ui_.services.prefs, powerupType, GetPowerupAmount(powerupType));
}

void BuyCoinsPopup::OnBuyBundle(int index) {
    const auto& bundles = gameConfig->BundleItems;
    if (index < 0 || index >= static_cast<int>(bundles.size())) {
        return;
    }
    const board::StoreItem& bundle = bundles[static_cast<std::size_t>(index)];
    if (!coinsSystem || StoredCoins() < bundle.CostByCoins) {
        SendShortOfCoins(bundle.CostByCoins);
        return;
    }
    coinsSystem->SpendCoins(bundle.CostByCoins);
    ui_.services.sound.PlaySoundFx("coin");
    using board::PowerupType;
    for (PowerupType type :
         {PowerupType::SuperBomb, PowerupType::FiveMove, PowerupType::MagicRainbow,
          PowerupType::Hammer, PowerupType::MagicWand, PowerupType::RollingPin}) {
        AddOwned(ui_.services.prefs, type, UnitsFor(bundle, type));
    }
}

void BuyCoinsPopup::OnWatchForCoins() {
    // The first callback pays out `RewardedAdCoins` through the coins system, so the displays
    // follow; the second opens the connection popup if there is a parent screen.
    reward_.Start(
        online::GameAds::instance(), "Watch for free coins",
        [this] {
            if (coinsSystem) {
                coinsSystem->BuyCoins(gameConfig->RewardedAdCoins);
            }
        },
        [this] {
            if (ParentScreen) {
                ParentScreen->OpenPopup<ui::Popup>(std::string(shop_names::Connection), {}, false);
            }
        });
}

int BuyCoinsPopup::GetPowerupCost(board::PowerupType type) const {
    return GetPowerupInfo(type).CostByCoins;
}

int BuyCoinsPopup::GetPowerupAmount(board::PowerupType type) const {
    // Counts only the units of the asked type, even if the pack lists others.
    return UnitsFor(GetPowerupInfo(type), type);
}

// The first pack with a matching type wins. Without a match the first pack of the list is
// returned, and a default item when the list is empty. That item is static, so the returned
// reference stays valid.
const board::StoreItem& BuyCoinsPopup::GetPowerupInfo(board::PowerupType type) const {
    static const board::StoreItem kNone{};
    const auto& packs = gameConfig->BoosterItems;
    for (const board::StoreItem& pack : packs) {
        if (pack.Powerup == type) {
            return pack;
        }
    }
    return packs.empty() ? kNone : packs.front();
}

void BuyCoinsPopup::OnCoinsChanged(int) {
    ShowAffordable(ui_.services.prefs.GetInt(Keys::NumCoins, kDisplayedCoinsWhenAbsent));
    ui_.services.sound.PlaySoundFx("coin");
}

}  // namespace cf::economy
