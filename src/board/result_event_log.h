#pragma once

#include <string>
#include <variant>
#include <vector>

#include "board/events.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/world.h"

namespace cf::board {

using ResultEvent = std::variant<TileDestroyedEvent, BlockerDestroyedEvent, SlotDestroyedEvent,
                                 CollectibleCollectedEvent, ButterflyDestroyedEvent,
                                 BasketDestroyEvent, TimeBombDestroyEvent>;
using ResultEvents = std::vector<ResultEvent>;

// "TileDestroyedEvent Color2 Special=false Position=14": for the simulator's dumps and tests.
std::string Describe(const ResultEvent& event);

// Every result event raised while it is attached, in order. The goal trackers consume the event
// entities; this log is for whoever wants to list them afterwards (the simulator between dumps).
class ResultEventLog {
public:
    void Record(const ResultEvent& event) { events_.push_back(event); }
    const std::vector<ResultEvent>& Events() const { return events_; }
    // The events since the last Take, emptying the log.
    std::vector<ResultEvent> Take();
    // Describe() of each event since the last Take, emptying the log.
    std::vector<std::string> TakeLines();
    void Clear() { events_.clear(); }

private:
    std::vector<ResultEvent> events_;
};

// Creates the one-component event entity and records the event in `log` if there is one.
template <class E>
ecs::Entity RaiseResultEvent(ecs::World& world, ResultEventLog* log, E event) {
    if (log != nullptr) {
        log->Record(event);
    }
    const ecs::Entity entity = world.Create();
    world.Add<E>(entity, std::move(event));
    return entity;
}

// Raises each of `events` in order, as RaiseResultEvent does.
void RaiseResultEvents(ecs::World& world, ResultEventLog* log, const ResultEvents& events);

}  // namespace cf::board
