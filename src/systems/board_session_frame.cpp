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

bool BoardSession::BoardIdle() const {
    return rig_.IsSettled() && (!rig_.Systems().input->Flags().IsInputLocked() || popupOpen ||
                                IsWaitingForPowerupTap());
}

void BoardSession::UpdateScreens(float /*dt*/) {
    if (options_.endMoveWhenSettled) {
        EndMoveWhenSettled();
    }
}

// Runs before the simulation group, so the end-of-move check never sees the event.
void BoardSession::EndMoveWhenSettled() {
    ecs::World& world = engine_.world;
    const auto settled = world.Query<ecs::With<board::GravityFinishedEvent>>().Collect();
    if (settled.empty()) {
        return;
    }
    for (const ecs::Entity event : settled) {
        world.Destroy(event);
    }
    Input().Flags().UnlockInput();
}

}  // namespace cf::systems
