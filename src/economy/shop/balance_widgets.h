#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "board/game_configuration.h"
#include "economy/check_for_free_lives.h"
#include "economy/coins_system.h"
#include "economy/handler_list.h"
#include "economy/shop/shop_popups.h"
#include "ui/base_screen.h"
#include "ui/rect_transform.h"

namespace cf::economy {

// The coin plate of a screen: the balance, and a plus button to the coin shop's coin tab. Its
// objects go with it; the screen must outlive it.
class BuyCoinsWidget {
public:
    BuyCoinsWidget(ui::UiContext& ui, ui::BaseScreen* screen, scene::ObjectId parent,
                   ui::RectTransform rect, const ShopServices& services);
    ~BuyCoinsWidget();
    BuyCoinsWidget(const BuyCoinsWidget&) = delete;
    BuyCoinsWidget& operator=(const BuyCoinsWidget&) = delete;

    // Stores `InitialCoins` when the balance is absent, shows it and follows it.
    void Start();
    void OnBuyButtonPressed();

    std::shared_ptr<const board::GameConfiguration> gameConfig;
    CoinsSystem* coinsSystem = nullptr;
    scene::ObjectId numCoinsText;
    scene::ObjectId root;
    scene::ObjectId button;

private:
    ui::UiContext& ui_;
    ui::BaseScreen* screen_;
    HandlerId coinsHandler_;
};

// The guard of every lives button: opens "Popups/BuyLivesPopup" on `screen` only while lives are
// below the maximum and no lives shop is open there already. Whether it opened.
bool OpenLivesShopBelowMax(ui::BaseScreen& screen, const board::GameConfiguration& config);

// The lives plate of a screen: lives, the time to the next life ("05:09", or "Full"), and a
// plus button to the lives shop while lives are below the maximum. The screen and its
// CheckForFreeLives must outlive it.
class BuyLivesWidget {
public:
    BuyLivesWidget(ui::UiContext& ui, ui::BaseScreen* screen, scene::ObjectId parent,
                   ui::RectTransform rect, std::shared_ptr<const board::GameConfiguration> config);
    ~BuyLivesWidget();
    BuyLivesWidget(const BuyLivesWidget&) = delete;
    BuyLivesWidget& operator=(const BuyLivesWidget&) = delete;

    // Finds the screen's life timer and follows its countdown, which reports at once.
    void Start();
    void OnBuyButtonPressed();

    void OnCountdownUpdated(std::chrono::seconds remaining, int lives);
    void OnCountdownFinished(int lives);

    std::shared_ptr<const board::GameConfiguration> gameConfig;
    scene::ObjectId numLivesText;
    scene::ObjectId timeToNextLifeText;
    scene::ObjectId buttonImage;
    std::string enabledButtonSprite = "button_plus";
    std::string disabledButtonSprite = "button_plus_disabled";
    CheckForFreeLives* freeLivesChecker = nullptr;
    scene::ObjectId root;

private:
    void ShowFace(int lives);

    ui::UiContext& ui_;
    ui::BaseScreen* screen_;
    LivesSubscription subscription_;
};

}  // namespace cf::economy
