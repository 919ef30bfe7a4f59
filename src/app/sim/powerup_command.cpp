#include "app/sim/powerup_command.h"

#include "board/enums.h"
#include "platform/prefs/preferences.h"
#include "systems/player_input_system.h"
#include "systems/powerup_arming.h"

namespace cf::sim {

using board::PowerupType;

bool ArmPowerupByName(play::GameScreen& session, std::string_view name, std::string& error) {
    const std::optional<PowerupType> type = board::EnumFromName<PowerupType>(name);
    if (!type || (*type != PowerupType::Hammer && *type != PowerupType::RollingPin &&
                  *type != PowerupType::MagicWand && *type != PowerupType::SuperBomb &&
                  *type != PowerupType::Swap)) {
        error = "'" + std::string(name) +
                "' is not a powerup aimed on the board (Hammer, RollingPin, MagicWand, "
                "SuperBomb or Swap)";
        return false;
    }
    prefs::Preferences& stored = session.Services().prefs;
    const std::string owned = systems::OwnedPowerupKey(*type);
    if (stored.GetInt(owned) <= 0) {
        stored.SetInt(owned, 1);
    }
    if (*type == PowerupType::SuperBomb) {
        stored.SetInt(owned, stored.GetInt(owned) - 1);
        stored.SetInt(systems::UsePowerupKey(*type), 1);
        systems::ArmPregameSuperBomb(session.World(), session, session.Input());
        return true;
    }
    systems::ArmInLevelPowerup(session.World(), session, *type);
    return true;
}

}  // namespace cf::sim
