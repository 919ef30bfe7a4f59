#include "economy/shop/buy_lives_popup.h"

#include "economy/economy_keys.h"
#include "economy/lives_system.h"
#include "economy/shop/buy_coins_popup.h"
#include "economy/shop/shop_screen.h"
#include "platform/prefs/preferences.h"
#include "ui/animated_button.h"
#include "ui/base_screen.h"
#include "ui/burst_effect.h"
#include "ui/popup_kit.h"

namespace cf::economy {

namespace kit = ui::kit;
using ui::RectTransform;

BuyLivesPopup::BuyLivesPopup(ui::UiContext& ui, scene::ObjectId root, const ShopServices& services)
    : AnimatedPopup(ui, root, {960, 1200}), gameConfig(services.gameConfig) {
    scene::Scene& scene = GetScene();
    kit::CreateTitle(scene, content_, "More lives", 700.0f);
    const scene::ObjectId heart = kit::CreatePicture(
        scene, "Heart", content_, RectTransform::Fixed({192, 192}, {0, 330}), "icon_heart");
    livesText_ = kit::CreateLabel(scene, "Lives", heart, RectTransform::Fixed({160, 80}, {0, 6}),
                                  "", 72.0f, kit::kWhite);
    livesParticles =
        ui::CreateBurst(scene, "LivesParticles", content_, {0, 330}, "icon_heart", 8, 48.0f);

    const scene::ObjectId price =
        ui::CreateElement(scene, "Price", content_, RectTransform::Fixed({400, 80}, {0, 130}));
    kit::CreatePicture(scene, "Coin", price, RectTransform::Fixed({72, 72}, {-60, 0}), "icon_coin");
    ui::CreateText(scene, "Amount", price, RectTransform::Fixed({200, 64}, {-6, 0}),
                   ui::Text{.text = std::to_string(gameConfig->LivesRefillCost),
                            .size = 56.0f,
                            .color = kit::kInk,
                            .alignment = scene::TextAlign::Left});
    coinParticles =
        ui::CreateBurst(scene, "CoinParticles", content_, {-60, 130}, "icon_coin", 8, 48.0f);

    refillButton = kit::CreateTextButton(
        scene, "refill", content_, RectTransform::Fixed({520, 140}, {0, -30}),
        kit::ButtonColor::Green, "Refill all", [this] { OnRefillButtonPressed(); },
        "icon_heart_refill");
    refillButtonImage = refillButton;
    videoButton = kit::CreateTextButton(
        scene, "video", content_, RectTransform::Fixed({520, 140}, {0, -230}),
        kit::ButtonColor::Orange, "Free life", [this] { OnVideoButtonPressed(); }, "icon_video");
    videoButtonImage = videoButton;
    videoCaption = kit::CreateLabel(scene, "VideoCaption", content_,
                                    RectTransform::Fixed({800, 56}, {0, -360}),
                                    "Watch a video for one life", kit::kSmallSize);
    kit::CreateCloseButton(scene, content_, [this] { Close(); });
}

void BuyLivesPopup::Start() {
    AnimatedPopup::Start();
    if (LivesSystem{ui_.services.prefs}.GetLives(*gameConfig) >= gameConfig->MaxLives) {
        DisableRefill();
    }
    gameAds = online::GameAds::instance();
    ShowLives();
}

void BuyLivesPopup::OnRefillButtonPressed() {
    if (ui_.services.prefs.GetInt(Keys::NumCoins, 0) < gameConfig->LivesRefillCost) {
        ui::BaseScreen* screen = ParentScreen;
        if (!screen) {
            return;
        }
        screen->CloseCurrentPopup();
        screen->OpenPopup<BuyCoinsPopup>(
            std::string(shop_names::BuyCoins),
            [screen, cost = gameConfig->LivesRefillCost](BuyCoinsPopup& shop) {
                shop.SendShortOfCoins(cost);
                shop.OnClose.AddListener([screen] {
                    screen->OpenPopup<BuyLivesPopup>(std::string(shop_names::BuyLives), {}, true);
                });
            },
            true);
        return;
    }
    CheckForFreeLives* checker = FreeLivesChecker();
    if (!checker) {
        return;
    }
    checker->RefillLives();
    ui::PlayBurst(ui_, coinParticles);
    DisableRefill();
    DisableVideo("Your lives are full");
    ShowLives();
}

void BuyLivesPopup::OnVideoButtonPressed() {
    reward_.Start(
        gameAds, "Watch for free life",
        [this] {
            CheckForFreeLives* checker = FreeLivesChecker();
            if (!checker) {
                return;
            }
            checker->AddLife();
            if (LivesSystem{ui_.services.prefs}.GetLives(*gameConfig) >= gameConfig->MaxLives) {
                DisableRefill();
            }
            DisableVideo("One free life per visit: come back for another");
            ui::PlayBurst(ui_, livesParticles);
            ShowLives();
        },
        [this] {
            if (ParentScreen) {
                ParentScreen->OpenPopup<ui::Popup>(std::string(shop_names::Connection), {}, false);
            }
        });
}

// The sprite changes only the look; clearing Interactable is what stops the presses. Nothing here
// turns the button back on, so a usable refill comes only with a newly opened popup.
void BuyLivesPopup::DisableRefill() {
    kit::SetSprite(GetScene(), refillButtonImage, refillButtonDisabledSprite);
    if (auto* button = GetScene().GetComponent<ui::AnimatedButton>(refillButton)) {
        button->Interactable = false;
    }
}

void BuyLivesPopup::DisableVideo(std::string_view reason) {
    kit::SetText(GetScene(), videoCaption, std::string(reason));
    kit::SetSprite(GetScene(), videoButtonImage, videoButtonDisabledSprite);
    if (auto* button = GetScene().GetComponent<ui::AnimatedButton>(videoButton)) {
        button->Interactable = false;
    }
}

CheckForFreeLives* BuyLivesPopup::FreeLivesChecker() const {
    // Casting a null ParentScreen gives null, so a popup without a screen and a screen without a
    // life timer end the same way: the callers return and change nothing.
    auto* screen = dynamic_cast<FreeLivesScreen*>(ParentScreen);
    return screen ? screen->GetFreeLivesChecker() : nullptr;
}

void BuyLivesPopup::ShowLives() {
    kit::SetText(GetScene(), livesText_,
                 std::to_string(LivesSystem{ui_.services.prefs}.GetLives(*gameConfig)));
}

}  // namespace cf::economy
