#pragma once

#include <string>

#include "board/enums.h"
#include "economy/shop/shop_screen.h"
#include "platform/scene/scene.h"
#include "platform/services/game_services.h"
#include "play/in_level_interface.h"

namespace cf::ui {
class BaseScreen;
}

namespace cf::play {

class GameScreen;

// One powerup button. In the level it arms its powerup (paying one) or, with none owned, offers
// the coin shop; on the start and lose popups it chooses the powerup for the next start, which
// OnRegisterBoosterForLevel pays and stores. It holds no state but its face: the counts live in
// "num_boosters_{0}" and the choice in "use_boosters_{0}".
class PowerupButton final : public economy::PowerupAmountView {
public:
    struct Looks {
        std::string lockedSprite{in_level_looks::kPowerupLocked};
        std::string moreSprite{in_level_looks::kPowerupMore};
        std::string tickSprite{in_level_looks::kPowerupTick};
        std::string amountSprite{in_level_looks::kPowerupAmount};
    };

    PowerupButton(GameServices& services, scene::Scene& scene, PowerupButtonObjects objects,
                  board::PowerupType type, Looks looks);
    PowerupButton(GameServices& services, scene::Scene& scene, PowerupButtonObjects objects,
                  board::PowerupType type)
        : PowerupButton(services, scene, objects, type, Looks{}) {}

    // In-level set-up. Not available: the locked icon and no button.
    void Initialize(GameScreen& screen, std::string sprite, int amount, bool available);
    // Pre-game set-up; `currentScreen` is where the coin shop opens when none is owned.
    void Initialize(ui::BaseScreen* currentScreen = nullptr);

    void OnButtonPressed();
    void OnSelectedBooster();
    void OnRegisterBoosterForLevel();

    // The request entity of an in-level powerup; nothing for the others.
    void ResolvePowerup(board::PowerupType type);
    void RefreshAmount();
    void UpdateAmount(int newAmount) override;

    board::PowerupType Type() const { return powerupType; }
    bool IsAvailable() const { return isAvailable; }
    const std::string& Face() const;
    bool IsChosen() const { return Face() == looks_.tickSprite; }
    bool IsAmountShown() const;
    const PowerupButtonObjects& Objects() const { return objects_; }

private:
    int OwnedCount() const;
    void SetFace(const std::string& sprite);
    void ShowAmount(bool shown, int amount);
    void OpenCoinShop(ui::BaseScreen& screen);

    GameServices& services_;
    scene::Scene& scene_;
    PowerupButtonObjects objects_;
    board::PowerupType powerupType;
    Looks looks_;
    GameScreen* gameScreen = nullptr;
    ui::BaseScreen* currentScreen_ = nullptr;
    bool isAvailable = false;
};

}  // namespace cf::play
