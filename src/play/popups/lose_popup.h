#pragma once

#include <memory>
#include <vector>

#include "play/level_popup_api.h"
#include "play/popups/end_game_popup.h"
#include "play/powerup_button.h"

namespace cf::play {

// The level given up: the goals missed, the pre-game powerups for the next try, replay or leave.
// Replaying commits the powerups chosen here, so the next try gets them.
class LosePopup final : public EndGamePopup, public LosePopupApi {
public:
    LosePopup(ui::UiContext& ui, scene::ObjectId root, const LevelPopupServices& services);

    // Initialize, RefreshAmount and OnRegisterBoosterForLevel of every powerup button.
    void InitializePowerup() override;
    void UpdatePowerupAmount() override;
    void OnPrepareBeforePlay();

    std::vector<std::unique_ptr<PowerupButton>> powerupButtons;

protected:
    void BeforeReplay() override { OnPrepareBeforePlay(); }
};

}  // namespace cf::play
