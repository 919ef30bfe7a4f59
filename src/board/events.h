#pragma once

#include "board/enums.h"

// Request entities (ask one system to run once) and result events (what a hit destroyed). Each is
// a one-component entity; its consumer destroys it.
namespace cf::board {

struct CreateLevelEvent {
    int Number = 0;
};

struct ApplyGravityData {
    int MatchSize = 0;
    int MatchIndex = 0;
    MoveDirection MatchDirection = MoveDirection::Horizontal;
};

struct FillEmptySlotsData {
    int MatchIndex = 0;
    int MatchSize = 0;
    MoveDirection MatchDirection = MoveDirection::Horizontal;
};

struct ResolveBoostersData {};
struct EndGameBoosterData {};
struct MatchHappenedEvent {};
struct GravityFinishedEvent {};
struct ResolveButterflyEvent {};
struct ResolvePlotEvent {};
struct ResolveSpawnerEvent {};
struct ResolveRerollEvent {};
struct ResolveCrusherPowerupEvent {};
struct ResolveBombPowerupEvent {};
struct ResolveSwapPowerupEvent {};
struct ResolveColorBombPowerupEvent {};
struct ResolveSuperBombPowerupEvent {};
struct SkipEndGameEvent {};

struct TileDestroyedEvent {
    ColorTileType Type = ColorTileType::Color1;
    bool Special = false;  // destroyed by an effect rather than by the player's chain
    int Position = 0;
};

struct BlockerDestroyedEvent {
    BlockerType Type = BlockerType::None;
    int Position = 0;
};

struct SlotDestroyedEvent {
    SlotType Type = SlotType::Normal;
    int Position = 0;
};

struct CollectibleCollectedEvent {
    CollectibleType Type = CollectibleType::None;
    int Position = 0;
};

struct ButterflyDestroyedEvent {
    ColorTileType Type = ColorTileType::Color1;
    int Position = 0;
};

struct BasketDestroyEvent {
    ColorTileType Type = ColorTileType::Color1;
    int Position = 0;
};

struct TimeBombDestroyEvent {
    ColorTileType Type = ColorTileType::Color1;
    int Position = 0;
};

}  // namespace cf::board
