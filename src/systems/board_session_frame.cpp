// The frame loop of a headless session, kept apart so the shared frame driver can replace it.
#include "board/components.h"
#include "board/events.h"
#include "platform/prefs/preferences.h"
#include "systems/board_session.h"
#include "systems/player_input_system.h"

namespace cf::systems {

void BoardSession::Frame(const input::PointerState& pointer) {
    RunFrame(pointer);
}

void BoardSession::Frame() {
    input::PointerState still = pointer_;
    still.wentDown = false;
    still.wentUp = false;
    RunFrame(still);
}

void BoardSession::RunFrame(const input::PointerState& pointer) {
    const float dt = options_.frameSeconds;
    // 1 input, 2 screen behaviours and timed sequences, 3 simulation, 4 presentation, 5 tweens.
    pointer_ = pointer;
    scene_.Update(dt);
    sequencer_.Update(dt, tweens_.TimeScale());
    scheduler_.Update(dt);
    tweens_.Update(scene_, dt);
    if (options_.endMoveWhenSettled) {
        EndMoveWhenSettled();
    }
    prefs::Current().Flush();
    time_ += dt;
    ++frames_;
}

void BoardSession::EndMoveWhenSettled() {
    const auto settled = world_.Query<ecs::With<board::GravityFinishedEvent>>().Collect();
    if (settled.empty()) {
        return;
    }
    for (const ecs::Entity event : settled) {
        world_.Destroy(event);
    }
    input_->UnlockInput();
}

void BoardSession::RunFor(double seconds) {
    const double end = time_ + seconds;
    // Half a frame of slack so 0.5 s at 60 fps is 30 frames, not 31.
    while (time_ + options_.frameSeconds * 0.5 < end) {
        Frame();
    }
}

bool BoardSession::IsIdle() {
    const bool requests = world_.Count<board::CreateLevelEvent>() > 0 ||
                          world_.Count<board::ApplyGravityData>() > 0 ||
                          world_.Count<board::FillEmptySlotsData>() > 0 ||
                          world_.Count<board::ResolveBoostersData>() > 0 ||
                          world_.Count<board::MatchHappenedEvent>() > 0 ||
                          world_.Count<board::GravityTag>() > 0 ||
                          world_.Count<board::GravityFinishedEvent>() > 0;
    return !requests && tweens_.ActiveCount() == 0 && sequencer_.IsIdle() &&
           (!input_->IsInputLocked() || popupOpen);
}

bool BoardSession::RunUntilIdle(double maxSeconds) {
    const double end = time_ + maxSeconds;
    while (!IsIdle() && time_ < end) {
        Frame();
    }
    return IsIdle();
}

}  // namespace cf::systems
