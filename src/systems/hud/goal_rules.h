#pragma once

#include "board/enums.h"
#include "board/level_data.h"

// Which goals a destroyed piece counts for. The counters and the flying copies use the same rules
// except for tile events: a CollectRandomTiles goal counts them (by the colour it stands for in
// this play) but never receives a copy.
namespace cf::systems {

struct TileEventKind {
    board::ColorTileType color;
};
struct SlotEventKind {
    board::SlotType type;
};
struct BlockerEventKind {
    board::BlockerType type;
};
struct CollectibleEventKind {
    board::CollectibleType type;
};
struct BasketEventKind {};
struct TimeBombEventKind {};
struct ButterflyEventKind {};

// `randomColor` is the colour a CollectRandomTiles goal resolved to.
bool CountsFor(const board::LevelGoalData& goal, board::ColorTileType randomColor,
               TileEventKind event);
bool CountsFor(const board::LevelGoalData& goal, SlotEventKind event);
bool CountsFor(const board::LevelGoalData& goal, BlockerEventKind event);
bool CountsFor(const board::LevelGoalData& goal, CollectibleEventKind event);
bool CountsFor(const board::LevelGoalData& goal, BasketEventKind event);
bool CountsFor(const board::LevelGoalData& goal, TimeBombEventKind event);
bool CountsFor(const board::LevelGoalData& goal, ButterflyEventKind event);

// The goals a flying copy may go to: as CountsFor, but tile copies fly to CollectTiles goals only.
bool ReceivesCopy(const board::LevelGoalData& goal, TileEventKind event);
template <class Kind>
bool ReceivesCopy(const board::LevelGoalData& goal, Kind event) {
    return CountsFor(goal, event);
}

// Growth: a new spawner raises goals on Spawner blockers, a new plot goals on Plot covers, by the
// goal's field whatever its type.
bool GrowsWithSpawner(const board::LevelGoalData& goal);
bool GrowsWithPlot(const board::LevelGoalData& goal);

}  // namespace cf::systems
