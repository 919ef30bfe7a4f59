#pragma once

#include <memory>
#include <vector>

#include "play/popups/end_game_popup.h"

namespace cf::play {

// The level given up: the goals missed, the pre-game powerups for the next try, replay or leave.
class LosePopup final : public EndGamePopup {
public:
    LosePopup(ui::UiContext& ui, scene::ObjectId root, const LevelPopupServices& services);

    // Initialize, RefreshAmount and OnRegisterBoosterForLevel of every powerup button.
    void InitializePowerup();
    void UpdatePowerupAmount();
    void OnPrepareBeforePlay();

    std::vector<std::unique_ptr<PreGamePowerupButton>> powerupButtons;
};

// The pre-game powerups the start and lose popups offer, in their order on the popup.
inline constexpr board::PowerupType kPreGamePowerups[] = {
    board::PowerupType::SuperBomb, board::PowerupType::FiveMove, board::PowerupType::MagicRainbow};

// Three powerup slots in a row at `y` under `parent`, each filled by `factory` when given.
std::vector<std::unique_ptr<PreGamePowerupButton>> CreatePreGameButtons(
    ui::UiContext& ui, ui::Popup& owner, scene::ObjectId parent, float y,
    const PreGameButtonFactory& factory);

}  // namespace cf::play
