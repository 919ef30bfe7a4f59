#pragma once

#include "board/board_interfaces.h"
#include "board/result_event_log.h"
#include "platform/ecs/world.h"
#include "platform/scene/scene.h"
#include "platform/sequence/sequencer.h"
#include "platform/services/game_services.h"
#include "platform/tween/tween_engine.h"

namespace cf::board {

class TilePools;
class ParticlePools;

// What the board routines and piece views work on besides the board arrays. The game screen owns
// every part and builds one context per level; systems keep a reference from Initialize.
// Delayed steps (basket copies, collectible collection) capture the parts, so they must outlive
// the sequencer's and tween engine's pending work.
struct BoardContext {
    // The game's own preferences, random draws, sound player and screen shape.
    GameServices& services;
    ecs::World& world;
    scene::Scene& scene;
    TilePools& tilePools;
    ParticlePools& particlePools;
    tween::TweenEngine& tweens;
    sequence::Sequencer& sequencer;
    // The input system's flags. Null only where no input system exists (a routine tested alone);
    // a collectible that lands then logs that its flags went nowhere.
    BoardInputFlags* input = nullptr;
    // Attached by whoever wants to list result events; null for none.
    ResultEventLog* eventLog = nullptr;
};

}  // namespace cf::board
