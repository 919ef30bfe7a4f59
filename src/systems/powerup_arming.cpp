#include "systems/powerup_arming.h"

#include "board/events.h"
#include "platform/prefs/preferences.h"
#include "systems/bomb_powerup_resolution_system.h"
#include "systems/color_bomb_powerup_resolution_system.h"
#include "systems/crusher_powerup_resolution_system.h"
#include "systems/game_screen_link.h"
#include "systems/player_input_system.h"
#include "systems/powerup_resolution_system.h"
#include "systems/super_bomb_powerup_resolution_system.h"
#include "systems/swap_powerup_resolution_system.h"

namespace cf::systems {

using board::PowerupType;

// The key holds the enum's numeric value, so renumbering PowerupType would make stored counts
// belong to other powerups.
std::string OwnedPowerupKey(PowerupType type) {
    return "num_boosters_" + std::to_string(static_cast<int>(type));
}

std::string UsePowerupKey(PowerupType type) {
    return "use_boosters_" + std::to_string(static_cast<int>(type));
}

// Returning a view is sound because the prompts are string literals, which live as long as the
// program.
std::string_view PowerupOverlayText(PowerupType type) {
    switch (type) {
        case PowerupType::Hammer:
            return "Select position to use Hammer";
        case PowerupType::RollingPin:
            return "Select position to use Rolling Pin";
        case PowerupType::Swap:
            return "Swap two tiles";
        case PowerupType::MagicWand:
            return "Select position to use Magic Wand";
        case PowerupType::SuperBomb:
            return "Select position to use Super Bomb";
        default:
            return {};
    }
}

namespace {

// The request carries no data beyond its component type, which is what tells one powerup from
// another.
template <class Request>
void Create(ecs::World& world) {
    const ecs::Entity entity = world.Create();
    world.Add<Request>(entity);
}

}  // namespace

bool CreatePowerupRequest(ecs::World& world, PowerupType type) {
    switch (type) {
        case PowerupType::Hammer:
            Create<board::ResolveCrusherPowerupEvent>(world);
            return true;
        case PowerupType::RollingPin:
            Create<board::ResolveBombPowerupEvent>(world);
            return true;
        case PowerupType::Swap:
            Create<board::ResolveSwapPowerupEvent>(world);
            return true;
        case PowerupType::MagicWand:
            Create<board::ResolveColorBombPowerupEvent>(world);
            return true;
        case PowerupType::SuperBomb:
            Create<board::ResolveSuperBombPowerupEvent>(world);
            return true;
        default:
            return false;
    }
}

bool ArmInLevelPowerup(ecs::World& world, GameScreenLink& screen, PowerupType type) {
    const bool inLevel = type == PowerupType::Hammer || type == PowerupType::RollingPin ||
                         type == PowerupType::Swap || type == PowerupType::MagicWand;
    prefs::Preferences& stored = screen.Services().prefs;
    const std::string key = OwnedPowerupKey(type);
    const int owned = stored.GetInt(key);
    if (!inLevel || owned <= 0) {
        return false;
    }
    CreatePowerupRequest(world, type);
    stored.SetInt(key, owned - 1);
    screen.EnablePowerupOverlay();
    screen.SetPowerupText(PowerupOverlayText(type));
    return true;
}

void ArmPregameSuperBomb(ecs::World& world, GameScreenLink& screen, PlayerInputSystem& input) {
    CreatePowerupRequest(world, PowerupType::SuperBomb);
    screen.EnablePowerupOverlay();
    screen.SetPowerupText(PowerupOverlayText(PowerupType::SuperBomb));
    input.Flags().UnlockInput();
}

std::optional<PowerupType> CancelArmedPowerup(std::span<PowerupResolutionSystem* const> powerups,
                                              GameScreenLink& screen) {
    for (PowerupResolutionSystem* powerup : powerups) {
        if (!powerup->enabled || !powerup->CanCancel()) {
            continue;
        }
        powerup->Cancel();
        const PowerupType type = powerup->Powerup();
        prefs::Preferences& stored = screen.Services().prefs;
        const std::string key = OwnedPowerupKey(type);
        stored.SetInt(key, stored.GetInt(key) + 1);
        screen.DisablePowerupOverlay();
        return type;
    }
    return std::nullopt;
}

namespace {

template <class S>
void Switch(ecs::SystemScheduler& systems, bool enabled) {
    // A scheduler without this system is accepted, and the switch is then a no-op for it.
    if (S* system = systems.TryGet<S>()) {
        system->enabled = enabled;
    }
}

}  // namespace

void SetPowerupSystems(ecs::SystemScheduler& systems, bool enabled) {
    Switch<CrusherPowerupResolutionSystem>(systems, enabled);
    Switch<BombPowerupResolutionSystem>(systems, enabled);
    Switch<SuperBombPowerupResolutionSystem>(systems, enabled);
    Switch<ColorBombPowerupResolutionSystem>(systems, enabled);
    Switch<SwapPowerupResolutionSystem>(systems, enabled);
}

}  // namespace cf::systems
