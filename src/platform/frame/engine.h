#pragma once

#include <functional>

#include "platform/ecs/system_scheduler.h"
#include "platform/ecs/world.h"
#include "platform/input/pointer.h"
#include "platform/prefs/preferences.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/sequence/sequencer.h"
#include "platform/tween/tween_engine.h"

// Everything one frame advances. The window main and the headless driver own one each; game code
// takes references to its parts in Initialize().
namespace cf::frame {

// Declared so that the world outlives the scene: pieces returned on teardown still find their
// entities.
struct Engine {
    ecs::World world;
    ecs::SystemScheduler systems{world};
    scene::Scene scene;
    tween::TweenEngine tweens;
    sequence::Sequencer sequencer;
    input::PointerState pointer;
    render::Camera camera;
    // The game's preferences, flushed at the end of every frame; null for none.
    prefs::Preferences* prefs = nullptr;
};

// Game-side steps the frame calls around the engine's own: screens update in step 2, and the
// renderer draws in step 6 (absent headless).
struct FrameHooks {
    std::function<void(float dt)> updateScreens;
    std::function<void()> render;
};

// One frame: 1. input (already in engine.pointer) → 2. screen updates, behaviours and timed
// sequences → 3. ECS simulation group → 4. ECS presentation group → 5. tweens → 6. render.
// Preferences changed during the frame are flushed at its end.
void RunFrame(Engine& engine, float dt, const FrameHooks& hooks = {});

}  // namespace cf::frame
