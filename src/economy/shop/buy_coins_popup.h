#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/game_configuration.h"
#include "economy/coins_system.h"
#include "economy/handler_list.h"
#include "economy/shop/shop_popups.h"
#include "online/reward_request.h"
#include "ui/animated_popup.h"

namespace cf::economy {

// The coin shop, three tabs: offers (powerup bundles for coins), coins (where a player short of
// coins is sent, told how many are missing; a rewarded video pays `RewardedAdCoins`) and powerups
// (the packs of `BoosterItems` for coins). Bundles and packs the balance cannot pay are grey; the
// selected tab has its own look.
class BuyCoinsPopup final : public ui::AnimatedPopup {
public:
    static constexpr int kTabCount = 3;
    static constexpr int kCoinTab = 1;
    static constexpr int kPowerupsTab = 2;
    // What the powerups tab assumes while the balance was never stored.
    static constexpr int kDisplayedCoinsWhenAbsent = 200;

    BuyCoinsPopup(ui::UiContext& ui, scene::ObjectId root, const ShopServices& services);
    ~BuyCoinsPopup() override;

    // Raises OnOpen, follows the coin balance and greys the packs the balance cannot pay.
    void Start() override;

    // 2 is the powerups tab.
    void OnTab(int tabIndex);
    // The coin tab, saying how many coins `cost` lacks.
    void SendShortOfCoins(int cost);
    // Buys the pack listed for `powerupType`, or switches to the coin tab when the coins fall
    // short.
    void OnBuyBoosters(board::PowerupType powerupType);
    void BuyBoosterHammer() { OnBuyBoosters(board::PowerupType::Hammer); }
    void BuyBoosterRollingSpin() { OnBuyBoosters(board::PowerupType::RollingPin); }
    void BuyBoosterMagicWand() { OnBuyBoosters(board::PowerupType::MagicWand); }
    void BuyBoosterSuperBomb() { OnBuyBoosters(board::PowerupType::SuperBomb); }
    void BuyBoosterFiveMove() { OnBuyBoosters(board::PowerupType::FiveMove); }
    void BuyBoosterMagicRainbow() { OnBuyBoosters(board::PowerupType::MagicRainbow); }

    int GetPowerupCost(board::PowerupType type) const;
    int GetPowerupAmount(board::PowerupType type) const;
    // The first pack listed for `type`, else the first pack.
    const board::StoreItem& GetPowerupInfo(board::PowerupType type) const;

    // Every unit of bundle `index` of `BundleItems`, or the coin tab when the coins fall short.
    void OnBuyBundle(int index);
    // A watched video pays `RewardedAdCoins`; a failed one opens the connection notice.
    void OnWatchForCoins();

    void OnCloseButtonPressed() { Close(); }
    scene::ObjectId GetTutorialPowerup() const { return tutorialPowerup; }

    // The balance's handler: every pack's and bundle's button turns grey or green; plays "coin".
    void OnCoinsChanged(int coins);

    int CurrentTab() const { return currentTab_; }

    std::shared_ptr<const board::GameConfiguration> gameConfig;
    CoinsSystem* coinsSystem = nullptr;
    std::array<scene::ObjectId, kTabCount> tabButtons{};
    std::array<scene::ObjectId, kTabCount> tabViews{};
    std::vector<scene::ObjectId> bundleItems;
    std::vector<scene::ObjectId> coinItems;
    // One per entry of `BoosterItems`, same order: "BuyButton" with "price", "booster1".."6".
    std::vector<scene::ObjectId> boosterItems;
    std::string greyButton = "button_grey";
    std::string greenButton = "button_green";
    scene::ObjectId tutorialPowerup;
    // On the coin tab: why the player was sent there; hidden otherwise.
    scene::ObjectId shortNote;

private:
    void BuildBundles(scene::ObjectId view);
    void BuildCoins(scene::ObjectId view);
    void BuildPowerups(scene::ObjectId view);
    // "num_coins", storing `InitialCoins` first when absent.
    int StoredCoins() const;
    void ShowAffordable(int coins);

    HandlerId coinsHandler_;
    online::RewardRequest reward_;
    int currentTab_ = 0;
};

}  // namespace cf::economy
