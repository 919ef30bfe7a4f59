#include "play/buy_powerups_widget.h"

#include "platform/prefs/preferences.h"
#include "play/game_screen.h"
#include "systems/powerup_arming.h"

namespace cf::play {

BuyPowerupsWidget::BuyPowerupsWidget(GameScreen& screen, std::array<std::string, 3> sprites,
                                     std::array<PowerupButton*, 3> bar)
    : gameScreen(screen), boosterSprites(std::move(sprites)), buttons(bar) {}

void BuyPowerupsWidget::Initialize(const board::LevelData& levelData) {
    using board::PowerupType;
    const prefs::Preferences& store = gameScreen.Ui().services.prefs;
    const auto owned = [&store](PowerupType type) {
        return store.GetInt(systems::OwnedPowerupKey(type));
    };
    buttons[0]->Initialize(gameScreen, boosterSprites[0], owned(PowerupType::Hammer),
                           levelData.IsHammerAvailable);
    buttons[1]->Initialize(gameScreen, boosterSprites[1], owned(PowerupType::RollingPin),
                           levelData.IsRollingPinAvailable);
    buttons[2]->Initialize(gameScreen, boosterSprites[2], owned(PowerupType::MagicWand),
                           levelData.IsMagicWandAvailable);
}

}  // namespace cf::play
