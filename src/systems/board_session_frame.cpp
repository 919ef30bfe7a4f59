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
           world.Count<board::GravityFinishedEvent>() > 0 || HasBoosterOrPowerupRequests();
}

bool BoardSession::BoardIdle() const {
    return !HasPendingRequests() && !IsBoosterOrPowerupWaiting() &&
           (!input_->IsInputLocked() || popupOpen || IsWaitingForPowerupTap());
}

// What the stuck-board check does at the end of a move, for as long as nothing else takes its
// request: one still here when the next frame starts was not handled.
void BoardSession::EndMoveWhenSettled() {
    ecs::World& world = engine_.world;
    const auto requests = world.Query<ecs::With<board::ResolveRerollEvent>>().Collect();
    if (requests.empty()) {
        return;
    }
    for (const ecs::Entity request : requests) {
        world.Destroy(request);
    }
    input_->SetButterflyMoving(false);
    input_->UnlockInput();
}

}  // namespace cf::systems
