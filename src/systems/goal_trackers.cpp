#include "systems/goal_trackers.h"

#include "board/tile_pools.h"
#include "systems/hud/goal_rules.h"

namespace cf::systems {

const GoalWidget* CollectTilesGoalTrackingSystem::Target(
    const board::TileDestroyedEvent& event) const {
    return FirstAwaiting(TileEventKind{event.Type});
}
scene::ObjectId CollectTilesGoalTrackingSystem::TakeCopy(const board::TileDestroyedEvent& event) {
    return context_->tilePools.colorTilePools.Get(event.Type);
}
void CollectTilesGoalTrackingSystem::Forward(const board::TileDestroyedEvent& event) {
    goalsWidget_->OnTileDestroyed(event);
}

const GoalWidget* CollectSlotsGoalTrackingSystem::Target(
    const board::SlotDestroyedEvent& event) const {
    return FirstAwaiting(SlotEventKind{event.Type});
}
scene::ObjectId CollectSlotsGoalTrackingSystem::TakeCopy(const board::SlotDestroyedEvent& event) {
    return context_->tilePools.slotPools.Get(event.Type);
}
void CollectSlotsGoalTrackingSystem::Forward(const board::SlotDestroyedEvent& event) {
    goalsWidget_->OnSlotDestroyed(event);
}

const GoalWidget* CollectBlockersGoalTrackingSystem::Target(
    const board::BlockerDestroyedEvent& event) const {
    return FirstAwaiting(BlockerEventKind{event.Type});
}
scene::ObjectId CollectBlockersGoalTrackingSystem::TakeCopy(
    const board::BlockerDestroyedEvent& event) {
    return context_->tilePools.blockerPools.Get(event.Type);
}
void CollectBlockersGoalTrackingSystem::Forward(const board::BlockerDestroyedEvent& event) {
    goalsWidget_->OnBlockerDestroyed(event);
}

const GoalWidget* CollectCollectiblesGoalTrackingSystem::Target(
    const board::CollectibleCollectedEvent& event) const {
    return FirstAwaiting(CollectibleEventKind{event.Type});
}
scene::ObjectId CollectCollectiblesGoalTrackingSystem::TakeCopy(
    const board::CollectibleCollectedEvent& event) {
    return context_->tilePools.collectiblePools.Get(event.Type);
}
void CollectCollectiblesGoalTrackingSystem::Forward(const board::CollectibleCollectedEvent& event) {
    goalsWidget_->OnCollectibleCollected(event);
}

const GoalWidget* CollectBasketsGoalTrackingSystem::Target(const board::BasketDestroyEvent&) const {
    return FirstAwaiting(BasketEventKind{});
}
scene::ObjectId CollectBasketsGoalTrackingSystem::TakeCopy(const board::BasketDestroyEvent& event) {
    return context_->tilePools.basketPools.Get(event.Type);
}
void CollectBasketsGoalTrackingSystem::Forward(const board::BasketDestroyEvent& event) {
    goalsWidget_->OnBasketDestroyed(event);
}

const GoalWidget* CollectTimeBombsGoalTrackingSystem::Target(
    const board::TimeBombDestroyEvent&) const {
    return FirstAwaiting(TimeBombEventKind{});
}
scene::ObjectId CollectTimeBombsGoalTrackingSystem::TakeCopy(
    const board::TimeBombDestroyEvent& event) {
    return context_->tilePools.timeBombPools.Get(event.Type);
}
void CollectTimeBombsGoalTrackingSystem::Forward(const board::TimeBombDestroyEvent& event) {
    goalsWidget_->OnTimeBombDestroyed(event);
}

const GoalWidget* CollectButterfliesGoalTrackingSystem::Target(
    const board::ButterflyDestroyedEvent&) const {
    return FirstAwaiting(ButterflyEventKind{});
}
scene::ObjectId CollectButterfliesGoalTrackingSystem::TakeCopy(
    const board::ButterflyDestroyedEvent& event) {
    return context_->tilePools.butterflyPools.Get(event.Type);
}
void CollectButterfliesGoalTrackingSystem::Forward(const board::ButterflyDestroyedEvent& event) {
    goalsWidget_->OnButterflyDestroyed(event);
}

}  // namespace cf::systems
