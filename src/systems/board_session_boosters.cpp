// The session's side of the powerup overlay.
#include "systems/board_session.h"
#include "systems/player_input_system.h"
#include "systems/powerup_arming.h"

namespace cf::systems {

void BoardSession::EnablePowerupOverlay() {
    rig_.SetPowerupSystems(true);
    powerupOverlayShown = true;
}

void BoardSession::DisablePowerupOverlay() {
    rig_.SetPowerupSystems(false);
    powerupOverlayShown = false;
}

bool BoardSession::CancelArmedPowerup() {
    if (!systems::CancelArmedPowerup(rig_.Systems().powerups, *this)) {
        return false;
    }
    if (!HasPendingRequests()) {
        Input().Flags().UnlockInput();
    }
    return true;
}

}  // namespace cf::systems
