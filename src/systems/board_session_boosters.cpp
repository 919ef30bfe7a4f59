// The session's part for boosters, powerups and the reshuffle.
#include <algorithm>

#include "board/components.h"
#include "board/events.h"
#include "systems/board_session.h"
#include "systems/bomb_powerup_resolution_system.h"
#include "systems/booster_creation_system.h"
#include "systems/booster_resolution_system.h"
#include "systems/color_bomb_powerup_resolution_system.h"
#include "systems/crusher_powerup_resolution_system.h"
#include "systems/player_input_system.h"
#include "systems/powerup_arming.h"
#include "systems/reroll_tiles_system.h"
#include "systems/super_bomb_powerup_resolution_system.h"
#include "systems/swap_powerup_resolution_system.h"

namespace cf::systems {

void BoardSession::AddBoosterAndPowerupSystems() {
    using ecs::SystemGroup;
    boosterCreation_ = &engine_.systems.Add<BoosterCreationSystem>(SystemGroup::Simulation);
    boosterResolution_ = &engine_.systems.Add<BoosterResolutionSystem>(SystemGroup::Simulation);
    powerups_ = {&engine_.systems.Add<CrusherPowerupResolutionSystem>(SystemGroup::Simulation),
                 &engine_.systems.Add<BombPowerupResolutionSystem>(SystemGroup::Simulation),
                 &engine_.systems.Add<ColorBombPowerupResolutionSystem>(SystemGroup::Simulation),
                 &engine_.systems.Add<SuperBombPowerupResolutionSystem>(SystemGroup::Simulation),
                 &engine_.systems.Add<SwapPowerupResolutionSystem>(SystemGroup::Simulation)};
    reroll_ = &engine_.systems.Add<RerollTilesSystem>(SystemGroup::Simulation);
}

void BoardSession::InitializeBoosterAndPowerupSystems() {
    boosterCreation_->enabled = true;
    boosterResolution_->enabled = true;
    reroll_->enabled = true;
    boosterCreation_->Initialize(*this);
    boosterResolution_->Initialize(*levelCreation_, *input_, *this);
    reroll_->Initialize(*levelCreation_, *input_, *this);
    // The powerup systems stay off until a powerup is armed (the overlay switches them).
    for (PowerupResolutionSystem* powerup : powerups_) {
        powerup->Initialize(*levelCreation_, *input_, *this);
    }
}

void BoardSession::EnablePowerupOverlay() {
    SetPowerupSystems(engine_.systems, true);
    powerupOverlayShown = true;
}

void BoardSession::DisablePowerupOverlay() {
    SetPowerupSystems(engine_.systems, false);
    powerupOverlayShown = false;
}

bool BoardSession::CancelArmedPowerup() {
    if (!systems::CancelArmedPowerup(powerups_, *this)) {
        return false;
    }
    if (!HasPendingRequests()) {
        input_->UnlockInput();
    }
    return true;
}

const PowerupResolutionSystem* BoardSession::ArmedPowerup() const {
    for (const PowerupResolutionSystem* powerup : powerups_) {
        if (powerup->enabled && (powerup->IsResolvingPowerup() || powerup->HasRequest())) {
            return powerup;
        }
    }
    return nullptr;
}

bool BoardSession::IsWaitingForPowerupTap() const {
    const PowerupResolutionSystem* armed = ArmedPowerup();
    return armed != nullptr && !armed->IsWaitingForEffect();
}

bool BoardSession::HasBoosterOrPowerupRequests() const {
    const ecs::World& world = engine_.world;
    return world.Count<board::AddBoosterData>() > 0 ||
           world.Count<board::ResolveRerollEvent>() > 0 ||
           world.Count<board::ResolveCrusherPowerupEvent>() > 0 ||
           world.Count<board::ResolveBombPowerupEvent>() > 0 ||
           world.Count<board::ResolveSwapPowerupEvent>() > 0 ||
           world.Count<board::ResolveColorBombPowerupEvent>() > 0 ||
           world.Count<board::ResolveSuperBombPowerupEvent>() > 0;
}

bool BoardSession::IsBoosterOrPowerupWaiting() const {
    if (boosterResolution_->TimeToNextDue()) {
        return true;
    }
    return std::any_of(powerups_.begin(), powerups_.end(),
                       [](const PowerupResolutionSystem* powerup) {
                           return powerup->TimeToNextDue().has_value();
                       });
}

std::optional<double> BoardSession::NextEventHint() const {
    if (HasPendingRequests()) {
        return 0.0;
    }
    std::optional<double> next = boosterResolution_->TimeToNextDue();
    for (const PowerupResolutionSystem* powerup : powerups_) {
        const std::optional<double> due = powerup->TimeToNextDue();
        if (due && (!next || *due < *next)) {
            next = due;
        }
    }
    return next;
}

}  // namespace cf::systems
