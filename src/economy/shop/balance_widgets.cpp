#include "economy/shop/balance_widgets.h"

#include "economy/countdown_text.h"
#include "economy/economy_keys.h"
#include "economy/lives_system.h"
#include "economy/shop/buy_coins_popup.h"
#include "economy/shop/buy_lives_popup.h"
#include "economy/shop/shop_screen.h"
#include "platform/prefs/preferences.h"
#include "ui/popup_kit.h"

namespace cf::economy {

namespace kit = ui::kit;
using ui::RectTransform;

namespace {

constexpr ui::Vec2 kPlate{288, 88};

scene::ObjectId CreatePlate(scene::Scene& scene, std::string name, scene::ObjectId parent,
                            RectTransform rect) {
    // The plate size is fixed, so a `sizeDelta` from the caller has no effect; the rest of the
    // rectangle is kept.
    rect.sizeDelta = kPlate;
    return ui::CreateImage(scene, std::move(name), parent, rect,
                           ui::Image{.sprite = "widget_plate", .raycastTarget = false});
}

}  // namespace

BuyCoinsWidget::BuyCoinsWidget(ui::UiContext& ui, ui::BaseScreen* screen, scene::ObjectId parent,
                               RectTransform rect, const ShopServices& services)
    : gameConfig(services.gameConfig), coinsSystem(services.coinsSystem), ui_(ui), screen_(screen) {
    scene::Scene& scene = ui.scene;
    root = CreatePlate(scene, "BuyCoinsWidget", parent, rect);
    kit::CreatePicture(scene, "Coin", root, RectTransform::Fixed({96, 96}, {-130, 4}), "icon_coin");
    numCoinsText = kit::CreateLabel(scene, "Coins", root, RectTransform::Fixed({170, 56}, {0, 2}),
                                    "", kit::kSmallSize);
    button = kit::CreateImageButton(scene, "buy", root, RectTransform::Fixed({80, 80}, {132, 0}),
                                    "button_plus", [this] { OnBuyButtonPressed(); });
}

BuyCoinsWidget::~BuyCoinsWidget() {
    // The handler captures `this`, so it must be gone before the widget is. If Start never ran,
    // the id is null and nothing is removed.
    if (coinsSystem) {
        coinsSystem->Unsubscribe(coinsHandler_);
    }
    // The root may already have gone with its parent, so it is destroyed only while it is alive.
    if (ui_.scene.IsAlive(root)) {
        ui_.scene.Destroy(root);
    }
}

void BuyCoinsWidget::Start() {
    prefs::Preferences& store = ui_.services.prefs;
    if (!store.Has(Keys::NumCoins)) {
        store.SetInt(Keys::NumCoins, gameConfig->InitialCoins);
    }
    kit::SetText(ui_.scene, numCoinsText, GroupDigits(store.GetInt(Keys::NumCoins)));
    if (coinsSystem && coinsHandler_.IsNull()) {
        coinsHandler_ = coinsSystem->Subscribe(
            [this](int coins) { kit::SetText(ui_.scene, numCoinsText, GroupDigits(coins)); });
    }
}

void BuyCoinsWidget::OnBuyButtonPressed() {
    if (!screen_) {
        return;
    }
    // The popup starts on its first tab; this callback switches it to the coin tab.
    screen_->OpenPopup<BuyCoinsPopup>(
        std::string(shop_names::BuyCoins),
        [](BuyCoinsPopup& shop) { shop.OnTab(BuyCoinsPopup::kCoinTab); }, true);
}

BuyLivesWidget::BuyLivesWidget(ui::UiContext& ui, ui::BaseScreen* screen, scene::ObjectId parent,
                               RectTransform rect,
                               std::shared_ptr<const board::GameConfiguration> config)
    : gameConfig(std::move(config)), ui_(ui), screen_(screen) {
    scene::Scene& scene = ui.scene;
    root = CreatePlate(scene, "BuyLivesWidget", parent, rect);
    // The count is a child of the heart, so its position is relative to the heart and not to the
    // plate.
    const scene::ObjectId heart = kit::CreatePicture(
        scene, "Heart", root, RectTransform::Fixed({96, 96}, {-130, 4}), "icon_heart");
    numLivesText = kit::CreateLabel(scene, "Lives", heart, RectTransform::Fixed({80, 50}, {0, 4}),
                                    "", 40.0f, kit::kWhite);
    timeToNextLifeText = kit::CreateLabel(
        scene, "Time", root, RectTransform::Fixed({170, 56}, {0, 2}), "", kit::kSmallSize);
    buttonImage =
        kit::CreateImageButton(scene, "buy", root, RectTransform::Fixed({80, 80}, {132, 0}),
                               enabledButtonSprite, [this] { OnBuyButtonPressed(); });
}

BuyLivesWidget::~BuyLivesWidget() {
    if (freeLivesChecker) {
        freeLivesChecker->Unsubscribe(subscription_);
    }
    if (ui_.scene.IsAlive(root)) {
        ui_.scene.Destroy(root);
    }
}

void BuyLivesWidget::Start() {
    auto* livesScreen = dynamic_cast<FreeLivesScreen*>(screen_);
    freeLivesChecker = livesScreen ? livesScreen->GetFreeLivesChecker() : nullptr;
    const int lives = LivesSystem{ui_.services.prefs}.GetLives(*gameConfig);
    kit::SetText(ui_.scene, numLivesText, std::to_string(lives));
    ShowFace(lives);
    if (freeLivesChecker) {
        subscription_ = freeLivesChecker->Subscribe(
            [this](std::chrono::seconds remaining, int now) { OnCountdownUpdated(remaining, now); },
            [this](int now) { OnCountdownFinished(now); });
    }
}

// Lives are written on each tick too, because a life may be added while the countdown goes on to
// the next one.
void BuyLivesWidget::OnCountdownUpdated(std::chrono::seconds remaining, int lives) {
    kit::SetText(ui_.scene, timeToNextLifeText, CountdownText(remaining));
    kit::SetText(ui_.scene, numLivesText, std::to_string(lives));
    ShowFace(lives);
}

void BuyLivesWidget::OnCountdownFinished(int lives) {
    kit::SetText(ui_.scene, timeToNextLifeText, kLivesFullText);
    kit::SetText(ui_.scene, numLivesText, std::to_string(lives));
    kit::SetSprite(ui_.scene, buttonImage, disabledButtonSprite);
}

bool OpenLivesShopBelowMax(ui::BaseScreen& screen, const board::GameConfiguration& config) {
    if (LivesSystem{screen.Ui().services.prefs}.GetLives(config) >= config.MaxLives) {
        return false;
    }
    for (scene::ObjectId popup : screen.CurrentPopups) {
        if (dynamic_cast<BuyLivesPopup*>(screen.FindPopup(popup))) {
            return false;
        }
    }
    screen.OpenPopup<ui::Popup>(std::string(shop_names::BuyLives), {}, true);
    return true;
}

void BuyLivesWidget::OnBuyButtonPressed() {
    if (screen_ != nullptr) {
        OpenLivesShopBelowMax(*screen_, *gameConfig);
    }
}

void BuyLivesWidget::ShowFace(int lives) {
    // With `MaxLives` 5, a count of 4 shows the enabled plus and 5 the disabled one.
    kit::SetSprite(ui_.scene, buttonImage,
                   lives == gameConfig->MaxLives ? disabledButtonSprite : enabledButtonSprite);
}

}  // namespace cf::economy
