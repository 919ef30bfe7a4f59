/*
 * Steps the board through the frame driver and decides when it has come to rest. The driver calls
 * back into UpdateScreens during a step and into BoardIdle when it tests for idleness.
 * HasPendingRequests serves both that test and the fast-forward hint, so the two agree on what
 * counts as queued work.
 */
#include "board/components.h"
#include "board/events.h"
#include "systems/board_session.h"
#include "systems/player_input_system.h"

namespace cf::systems {

void BoardSession::Frame(const input::PointerState& pointer) {
    engine_.pointer = pointer;
    driver_.Step();
}

void BoardSession::Frame() {
    driver_.Step();
}

void BoardSession::RunFor(double seconds) {
    driver_.RunFor(seconds);
}

bool BoardSession::RunUntilIdle(double maxSeconds) {
    // Testing first means a board already at rest takes no frame.
    return IsIdle() || driver_.RunUntilIdle(maxSeconds);
}

bool BoardSession::IsIdle() {
    return driver_.IsIdle();
}

bool BoardSession::HasPendingRequests() const {
    const ecs::World& world = engine_.world;
    return world.Count<board::CreateLevelEvent>() > 0 ||
           world.Count<board::ApplyGravityData>() > 0 ||
           world.Count<board::FillEmptySlotsData>() > 0 ||
           world.Count<board::ResolveBoostersData>() > 0 ||
           world.Count<board::MatchHappenedEvent>() > 0 || world.Count<board::GravityTag>() > 0 ||
           world.Count<board::GravityFinishedEvent>() > 0 ||
           world.Count<board::ResolveRerollEvent>() > 0 || HasBoosterOrPowerupRequests();
}

bool BoardSession::BoardIdle() const {
    // Locked input normally means a move is running; an open popup or a powerup awaiting its tap
    // are the exceptions.
    return !HasPendingRequests() && !IsBoosterOrPowerupWaiting() &&
           (!input_->IsInputLocked() || popupOpen || IsWaitingForPowerupTap());
}

void BoardSession::UpdateScreens(float /*dt*/) {
    if (options_.endMoveWhenSettled) {
        EndMoveWhenSettled();
    }
}

// Runs before the simulation group, so the end-of-move check never sees the event.
void BoardSession::EndMoveWhenSettled() {
    ecs::World& world = engine_.world;
    // Collected into a list first, so destroying entities does not disturb the query.
    const auto settled = world.Query<ecs::With<board::GravityFinishedEvent>>().Collect();
    if (settled.empty()) {
        // Without the event the lock is left alone, so input stays closed during a fall.
        return;
    }
    for (const ecs::Entity event : settled) {
        world.Destroy(event);
    }
    input_->UnlockInput();
}

}  // namespace cf::systems
