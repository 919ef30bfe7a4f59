/*
 * Decides by pure comparison whether an event belongs to a goal. The overloads are picked by the
 * event's kind: most test the goal's type and then the matching field, while basket, time bomb and
 * butterfly events carry no data and need the type alone. GoalWidget asks these rules before it
 * changes a count.
 */
#include "systems/hud/goal_rules.h"

namespace cf::systems {

using board::GoalType;

bool CountsFor(const board::LevelGoalData& goal, board::ColorTileType randomColor,
               TileEventKind event) {
    // Must come before ReceivesCopy, which accepts CollectTiles goals only and would turn every
    // random-colour goal down.
    if (goal.Type == GoalType::CollectRandomTiles) {
        return randomColor == event.color;
    }
    return ReceivesCopy(goal, event);
}

bool CountsFor(const board::LevelGoalData& goal, SlotEventKind event) {
    return goal.Type == GoalType::CollectSlots && goal.SlotType == event.type;
}

bool CountsFor(const board::LevelGoalData& goal, BlockerEventKind event) {
    return goal.Type == GoalType::CollectBlockers && goal.BlockerType == event.type;
}

bool CountsFor(const board::LevelGoalData& goal, CollectibleEventKind event) {
    return goal.Type == GoalType::CollectCollectibles && goal.CollectibleType == event.type;
}

bool CountsFor(const board::LevelGoalData& goal, BasketEventKind) {
    return goal.Type == GoalType::CollectBasket;
}

bool CountsFor(const board::LevelGoalData& goal, TimeBombEventKind) {
    return goal.Type == GoalType::CollectTimeBomb;
}

bool CountsFor(const board::LevelGoalData& goal, ButterflyEventKind) {
    return goal.Type == GoalType::CollectButterfly;
}

bool ReceivesCopy(const board::LevelGoalData& goal, TileEventKind event) {
    return goal.Type == GoalType::CollectTiles && goal.ColorTileType == event.color;
}

// The type is not tested, so a goal of another type whose BlockerType field holds Spawner grows
// too.
bool GrowsWithSpawner(const board::LevelGoalData& goal) {
    return goal.BlockerType == board::BlockerType::Spawner;
}

bool GrowsWithPlot(const board::LevelGoalData& goal) {
    return goal.SlotType == board::SlotType::Plot;
}

}  // namespace cf::systems
