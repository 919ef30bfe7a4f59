// The session's part for boosters, powerups and the reshuffle, and its fast-forward.
#include <algorithm>

#include "board/components.h"
#include "board/events.h"
#include "platform/frame/fast_forward.h"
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
    boosterCreation_ = &scheduler_.Add<BoosterCreationSystem>(SystemGroup::Simulation);
    boosterResolution_ = &scheduler_.Add<BoosterResolutionSystem>(SystemGroup::Simulation);
    powerups_ = {&scheduler_.Add<CrusherPowerupResolutionSystem>(SystemGroup::Simulation),
                 &scheduler_.Add<BombPowerupResolutionSystem>(SystemGroup::Simulation),
                 &scheduler_.Add<ColorBombPowerupResolutionSystem>(SystemGroup::Simulation),
                 &scheduler_.Add<SuperBombPowerupResolutionSystem>(SystemGroup::Simulation),
                 &scheduler_.Add<SwapPowerupResolutionSystem>(SystemGroup::Simulation)};
    reroll_ = &scheduler_.Add<RerollTilesSystem>(SystemGroup::Simulation);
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
    SetPowerupSystems(scheduler_, true);
    powerupOverlayShown = true;
}

void BoardSession::DisablePowerupOverlay() {
    SetPowerupSystems(scheduler_, false);
    powerupOverlayShown = false;
}

PowerupResolutionSystem* BoardSession::ArmedPowerup() {
    for (PowerupResolutionSystem* powerup : powerups_) {
        if (powerup->enabled && (powerup->IsResolvingPowerup() || powerup->HasRequest())) {
            return powerup;
        }
    }
    return nullptr;
}

bool BoardSession::IsWaitingForPowerupTap() {
    const PowerupResolutionSystem* armed = ArmedPowerup();
    return armed != nullptr && !armed->IsWaitingForEffect();
}

bool BoardSession::HasBoosterOrPowerupRequests() {
    return world_.Count<board::AddBoosterData>() > 0 ||
           world_.Count<board::ResolveRerollEvent>() > 0 ||
           world_.Count<board::ResolveCrusherPowerupEvent>() > 0 ||
           world_.Count<board::ResolveBombPowerupEvent>() > 0 ||
           world_.Count<board::ResolveSwapPowerupEvent>() > 0 ||
           world_.Count<board::ResolveColorBombPowerupEvent>() > 0 ||
           world_.Count<board::ResolveSuperBombPowerupEvent>() > 0;
}

bool BoardSession::IsBoosterOrPowerupWaiting() {
    if (boosterResolution_->TimeToNextDue()) {
        return true;
    }
    return std::any_of(powerups_.begin(), powerups_.end(),
                       [](const PowerupResolutionSystem* powerup) {
                           return powerup->TimeToNextDue().has_value();
                       });
}

void BoardSession::SetFastForward(bool on, double maxStep) {
    fastForward_ = on;
    maxStep_ = std::max(maxStep, double{options_.frameSeconds});
}

std::optional<double> BoardSession::NextEventHint() {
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

double BoardSession::NextStep() {
    if (!fastForward_) {
        return options_.frameSeconds;
    }
    return frame::FastForwardStep(sequencer_, tweens_, NextEventHint(), options_.frameSeconds,
                                  maxStep_);
}

}  // namespace cf::systems
