#pragma once

#include <string>
#include <vector>

#include "board/board_arrays.h"
#include "board/board_context.h"
#include "board/pool_list.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/query.h"
#include "platform/ecs/system.h"
#include "platform/ecs/world.h"
#include "platform/log/log.h"
#include "platform/scene/object_id.h"
#include "systems/hud/goal_widget.h"
#include "systems/hud/goals_widget.h"

namespace cf::systems {

class CheckWinConditionSystem;
class UpdateRemainingMovesUiSystem;
class UpdateScoreSystem;

// What the seven goal trackers share: each consumes one kind of result event, flies a copy of
// the piece from its cell to the first goal still waiting for it, and forwards the event to the
// goals panel, which counts it. Runs in frames where an event of its kind exists, after the
// score (which must see every tile event first) and the end-of-move check.
class GoalTrackingSystem : public ecs::System {
public:
    static constexpr float kFlightSeconds = 0.66f;
    static constexpr int kFlightResolution = 10;

    GoalTrackingSystem() : System(ecs::UpdateMode::WhenQueryMatches) {}

    // The board's cell positions, the pools the copies come from, and the panel.
    void Initialize(const board::BoardContext& context, const board::BoardArrays& board,
                    GoalsWidget& goalsWidget);

    // +1 or -1: the side the last flight bulged to (+1 before the first).
    int RandomDir() const { return randomDir_; }

protected:
    void DeclareOrder();
    // Sends `copy` (an active pooled piece) from cell `position` to `target`'s icon along a
    // curve bulging to alternate sides, and returns it to its pool on arrival.
    void FlyCopy(scene::ObjectId copy, int position, const GoalWidget& target);
    // The first goal of the panel, in display order, that still waits for a copy of `event`.
    template <class Kind>
    const GoalWidget* FirstAwaiting(Kind event) const {
        for (const GoalWidget* widget : goalsWidget_->GetGoalWidgets()) {
            if (widget->AwaitsCopy(event)) {
                return widget;
            }
        }
        return nullptr;
    }

    const board::BoardContext* context_ = nullptr;
    const board::BoardArrays* board_ = nullptr;
    GoalsWidget* goalsWidget_ = nullptr;

private:
    int randomDir_ = 1;
};

// One tracker per event type. A derived tracker says which goals await its copy, where the copy
// comes from and which panel call counts the event.
template <class Event>
class GoalTracker : public GoalTrackingSystem {
protected:
    void OnCreate() override {
        RunWhenMatches<ecs::With<Event>>();
        DeclareOrder();
    }

    void OnUpdate() override {
        // Copies are pooled pieces with entities of their own: take them outside the query.
        GetWorld().template Query<ecs::With<Event>>().Collect(events_);
        for (const ecs::Entity entity : events_) {
            const Event event = GetWorld().template Get<Event>(entity);
            Commands().Destroy(entity);
            if (const GoalWidget* target = Target(event)) {
                try {
                    FlyCopy(TakeCopy(event), event.Position, *target);
                } catch (const board::PoolError& error) {
                    // Missing content costs the copy, never the count.
                    log::Error(std::string(Name()) + ": no flying copy: " + error.what());
                }
            }
            Forward(event);
        }
    }

    virtual const GoalWidget* Target(const Event& event) const = 0;
    virtual scene::ObjectId TakeCopy(const Event& event) = 0;
    virtual void Forward(const Event& event) = 0;

private:
    std::vector<ecs::Entity> events_;
};

}  // namespace cf::systems
