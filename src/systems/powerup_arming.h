#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "board/enums.h"
#include "platform/ecs/system_scheduler.h"
#include "platform/ecs/world.h"

// Arming a powerup: what the powerup buttons and the pre-game sequence do before the powerup
// systems wait for the tap. The buttons and the sequence call these; so does the simulator.
namespace cf::systems {

class GameScreenLink;
class PlayerInputSystem;
class PowerupResolutionSystem;

// "num_boosters_3": how many of that powerup the player owns.
std::string OwnedPowerupKey(board::PowerupType type);
// "use_boosters_4": 1 when the powerup was chosen for the level being started.
std::string UsePowerupKey(board::PowerupType type);

// The in-level powerup bar offers these, in this order. The swap is wired in like the others (its
// system is initialised and switched with them) but no level offers it.
inline constexpr board::PowerupType kPowerupBar[] = {
    board::PowerupType::Hammer, board::PowerupType::RollingPin, board::PowerupType::MagicWand};

// The overlay's prompt for an armed powerup; empty for a type that keeps the previous prompt.
std::string_view PowerupOverlayText(board::PowerupType type);

// One request entity for the powerup (hammer, rolling pin, swap, magic wand, super bomb); false,
// creating nothing, for a type no powerup system handles.
bool CreatePowerupRequest(ecs::World& world, board::PowerupType type);

// An in-level powerup button pressed with at least one owned: pays one, creates the request and
// shows the overlay with the type's prompt. False, changing nothing, when none is owned or the
// type has no in-level request (the caller then offers the shop).
bool ArmInLevelPowerup(ecs::World& world, GameScreenLink& screen, board::PowerupType type);

// The pre-game sequence's step for a chosen super bomb: the request, the overlay with its prompt,
// and the input handed to the player, who then taps where it goes off.
void ArmPregameSuperBomb(ecs::World& world, GameScreenLink& screen, PlayerInputSystem& input);

// The shared part of GameScreenLink::CancelArmedPowerup: the first of `powerups` that may still
// be taken back is cancelled, its one returned to "num_boosters_{0}" and the overlay closed. The
// type cancelled, or none.
std::optional<board::PowerupType> CancelArmedPowerup(
    std::span<PowerupResolutionSystem* const> powerups, GameScreenLink& screen);

// Switches the five powerup systems together (those present in `systems`).
void SetPowerupSystems(ecs::SystemScheduler& systems, bool enabled);

}  // namespace cf::systems
