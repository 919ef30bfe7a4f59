/*
 * Declares one concrete tracker per result event, each filling in the three hooks that
 * GoalTracker's update loop calls in the order Target, TakeCopy, Forward. The event type given to
 * the template decides which entities wake the system. The loop destroys those entities as it
 * handles them, so each event type here belongs to one tracker only.
 */
#pragma once

#include "board/events.h"
#include "systems/goal_tracking_system.h"

// The seven goal trackers, one per kind of result event. Tile copies fly only to CollectTiles
// goals; basket, time-bomb and butterfly copies to any goal of their kind.
namespace cf::systems {

class CollectTilesGoalTrackingSystem final : public GoalTracker<board::TileDestroyedEvent> {
protected:
    const GoalWidget* Target(const board::TileDestroyedEvent& event) const override;
    // Hands over an active pooled piece; it must go on to FlyCopy, which is what returns it to the
    // pool.
    scene::ObjectId TakeCopy(const board::TileDestroyedEvent& event) override;
    // Called once per event, with or without a flight, so the panel hears of pieces that no goal
    // awaits as well.
    void Forward(const board::TileDestroyedEvent& event) override;
};

class CollectSlotsGoalTrackingSystem final : public GoalTracker<board::SlotDestroyedEvent> {
protected:
    // The slot's type is part of the question put to each goal.
    const GoalWidget* Target(const board::SlotDestroyedEvent& event) const override;
    scene::ObjectId TakeCopy(const board::SlotDestroyedEvent& event) override;
    void Forward(const board::SlotDestroyedEvent& event) override;
};

class CollectBlockersGoalTrackingSystem final : public GoalTracker<board::BlockerDestroyedEvent> {
protected:
    const GoalWidget* Target(const board::BlockerDestroyedEvent& event) const override;
    scene::ObjectId TakeCopy(const board::BlockerDestroyedEvent& event) override;
    void Forward(const board::BlockerDestroyedEvent& event) override;
};

class CollectCollectiblesGoalTrackingSystem final
    : public GoalTracker<board::CollectibleCollectedEvent> {
protected:
    const GoalWidget* Target(const board::CollectibleCollectedEvent& event) const override;
    scene::ObjectId TakeCopy(const board::CollectibleCollectedEvent& event) override;
    void Forward(const board::CollectibleCollectedEvent& event) override;
};

class CollectBasketsGoalTrackingSystem final : public GoalTracker<board::BasketDestroyEvent> {
protected:
    // A basket event asks the goals without naming its type.
    const GoalWidget* Target(const board::BasketDestroyEvent& event) const override;
    scene::ObjectId TakeCopy(const board::BasketDestroyEvent& event) override;
    void Forward(const board::BasketDestroyEvent& event) override;
};

class CollectTimeBombsGoalTrackingSystem final : public GoalTracker<board::TimeBombDestroyEvent> {
protected:
    const GoalWidget* Target(const board::TimeBombDestroyEvent& event) const override;
    scene::ObjectId TakeCopy(const board::TimeBombDestroyEvent& event) override;
    void Forward(const board::TimeBombDestroyEvent& event) override;
};

class CollectButterfliesGoalTrackingSystem final
    : public GoalTracker<board::ButterflyDestroyedEvent> {
protected:
    // Asks without a type, while TakeCopy below still uses the event's type to pick the copy.
    const GoalWidget* Target(const board::ButterflyDestroyedEvent& event) const override;
    scene::ObjectId TakeCopy(const board::ButterflyDestroyedEvent& event) override;
    void Forward(const board::ButterflyDestroyedEvent& event) override;
};

}  // namespace cf::systems
