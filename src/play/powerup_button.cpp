#include "play/powerup_button.h"

#include "economy/shop/buy_coins_popup.h"
#include "online/firebase_manager.h"
#include "platform/audio/sound_player.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/components.h"
#include "play/game_screen.h"
#include "play/level_popup_api.h"
#include "systems/powerup_arming.h"
#include "systems/powerup_resolution_system.h"
#include "ui/base_screen.h"

namespace cf::play {

using board::PowerupType;

namespace {

constexpr int kPowerupsTab = 2;

// Only these four create a request and show a prompt when pressed in a level.
bool InLevelPowerup(PowerupType type) {
    return type == PowerupType::Hammer || type == PowerupType::RollingPin ||
           type == PowerupType::Swap || type == PowerupType::MagicWand;
}

// Looks through the screen's current popups by resource name, so that repeated taps do not stack a
// second shop over the first.
bool HasOpenCoinShop(const ui::BaseScreen& screen) {
    for (const scene::ObjectId root : screen.CurrentPopups) {
        const ui::Popup* popup = screen.FindPopup(root);
        if (popup != nullptr && popup->ResourceName == popup_names::BuyCoinsPopup) {
            return true;
        }
    }
    return false;
}

}  // namespace

PowerupButton::PowerupButton(GameServices& services, scene::Scene& scene,
                             PowerupButtonObjects objects, PowerupType type, Looks looks)
    : services_(services),
      scene_(scene),
      objects_(objects),
      powerupType(type),
      looks_(std::move(looks)) {}

int PowerupButton::OwnedCount() const {
    return services_.prefs.GetInt(systems::OwnedPowerupKey(powerupType));
}

const std::string& PowerupButton::Face() const {
    // Gives the returned reference something to refer to when the button has no sprite component.
    static const std::string kNone;
    const auto* sprite = scene_.GetComponent<scene::Sprite>(objects_.buttonImage);
    return sprite == nullptr ? kNone : sprite->sprite;
}

bool PowerupButton::IsAmountShown() const {
    return scene_.IsAlive(objects_.amountText) && scene_.ActiveInHierarchy(objects_.amountText);
}

void PowerupButton::SetFace(const std::string& sprite) {
    if (auto* face = scene_.GetComponent<scene::Sprite>(objects_.buttonImage)) {
        face->sprite = sprite;
    }
}

void PowerupButton::ShowAmount(bool shown, int amount) {
    if (!scene_.IsAlive(objects_.amountText)) {
        return;
    }
    // The text is written even when the label is hidden.
    scene_.SetActive(objects_.amountText, shown);
    if (auto* label = scene_.GetComponent<scene::Label>(objects_.amountText)) {
        label->text = std::to_string(amount);
    }
}

void PowerupButton::Initialize(GameScreen& screen, std::string sprite, int amount, bool available) {
    gameScreen = &screen;
    currentScreen_ = &screen;
    isAvailable = available;
    auto* icon = scene_.GetComponent<scene::Sprite>(objects_.powerupImage);
    // A locked button returns before any face or count is set; its tap target is switched off and
    // OnButtonPressed refuses it as well.
    if (!available) {
        if (icon != nullptr) {
            icon->sprite = looks_.lockedSprite;
        }
        scene_.SetActive(objects_.button, false);
        return;
    }
    scene_.SetActive(objects_.button, true);
    if (icon != nullptr) {
        icon->sprite = std::move(sprite);
    }
    // The amount passed in only decides between the plus and the count; the number displayed is
    // read from the preferences.
    if (amount <= 0) {
        SetFace(looks_.moreSprite);
        ShowAmount(false, 0);
    } else {
        SetFace(looks_.amountSprite);
        ShowAmount(true, OwnedCount());
    }
}

void PowerupButton::Initialize(ui::BaseScreen* currentScreen) {
    // Leaves gameScreen alone, so on a button set up only this way OnButtonPressed returns at
    // once.
    currentScreen_ = currentScreen;
    isAvailable = true;
    RefreshAmount();
}

void PowerupButton::OpenCoinShop(ui::BaseScreen& screen) {
    screen.OpenPopup<ui::Popup>(
        std::string(popup_names::BuyCoinsPopup),
        [](ui::Popup& popup) {
            if (auto* shop = dynamic_cast<economy::BuyCoinsPopup*>(&popup)) {
                shop->OnTab(kPowerupsTab);
            }
        },
        true);
}

void PowerupButton::OnButtonPressed() {
    if (!isAvailable || gameScreen == nullptr) {
        return;
    }
    // Pressing the armed powerup again takes it back; another one armed is taken back first. One
    // whose effect is already under way keeps the board, and nothing is paid.
    if (const systems::PowerupResolutionSystem* armed = gameScreen->ArmedPowerup()) {
        const bool same = armed->Powerup() == powerupType;
        if (!gameScreen->CancelArmedPowerup() || same) {
            return;
        }
    }
    prefs::Preferences& stored = services_.prefs;
    const int owned = OwnedCount();
    if (owned <= 0) {
        SetFace(looks_.moreSprite);
        ShowAmount(false, 0);
        OpenCoinShop(*gameScreen);
        return;
    }
    SetFace(looks_.amountSprite);
    ResolvePowerup(powerupType);
    if (owned == 1) {
        SetFace(looks_.moreSprite);
        ShowAmount(false, 0);
    }
    stored.SetInt(systems::OwnedPowerupKey(powerupType), owned - 1);
    if (auto* label = scene_.GetComponent<scene::Label>(objects_.amountText)) {
        label->text = std::to_string(owned - 1);
    }
    gameScreen->EnablePowerupOverlay();
    if (InLevelPowerup(powerupType)) {
        gameScreen->SetPowerupText(systems::PowerupOverlayText(powerupType));
    }
    online::FirebaseManager::LogUsePowerup(board::EnumName(powerupType));
}

void PowerupButton::ResolvePowerup(PowerupType type) {
    // Needs the game screen, whose world receives the request.
    if (gameScreen != nullptr && InLevelPowerup(type)) {
        systems::CreatePowerupRequest(gameScreen->World(), type);
    }
}

void PowerupButton::OnSelectedBooster() {
    if (OwnedCount() <= 0) {
        if (currentScreen_ != nullptr && !HasOpenCoinShop(*currentScreen_)) {
            OpenCoinShop(*currentScreen_);
        }
        return;
    }
    if (Face() == looks_.tickSprite) {
        SetFace(looks_.amountSprite);
        ShowAmount(true, OwnedCount());
    } else {
        SetFace(looks_.tickSprite);
        services_.sound.PlaySoundFx("ActiveBooster");
        if (scene_.IsAlive(objects_.amountText)) {
            scene_.SetActive(objects_.amountText, false);
        }
    }
}

void PowerupButton::OnRegisterBoosterForLevel() {
    prefs::Preferences& stored = services_.prefs;
    const int owned = OwnedCount();
    if (owned > 0 && Face() == looks_.tickSprite) {
        stored.SetInt(systems::OwnedPowerupKey(powerupType), owned - 1);
        stored.SetInt(systems::UsePowerupKey(powerupType), 1);
        online::FirebaseManager::LogUsePowerup(board::EnumName(powerupType));
    } else {
        stored.SetInt(systems::UsePowerupKey(powerupType), 0);
    }
}

void PowerupButton::RefreshAmount() {
    UpdateAmount(OwnedCount());
}

void PowerupButton::UpdateAmount(int newAmount) {
    // Redraws from the given number without storing it. A ticked button loses its tick here, and
    // with it the choice.
    if (newAmount <= 0) {
        SetFace(looks_.moreSprite);
        ShowAmount(false, 0);
    } else {
        SetFace(looks_.amountSprite);
        ShowAmount(true, newAmount);
    }
}

}  // namespace cf::play
