#include "platform/frame/engine.h"

#include "platform/prefs/preferences.h"

namespace cf::frame {

void RunFrame(Engine& engine, float dt, const FrameHooks& hooks) {
    if (hooks.updateScreens) {
        hooks.updateScreens(dt);
    }
    engine.scene.Update(dt);
    engine.sequencer.Update(dt, engine.tweens.TimeScale());
    engine.systems.UpdateGroup(ecs::SystemGroup::Simulation, dt);
    engine.systems.UpdateGroup(ecs::SystemGroup::Presentation, dt);
    engine.tweens.Update(engine.scene, dt);
    if (hooks.render) {
        hooks.render();
    }
    if (engine.prefs != nullptr) {
        engine.prefs->Flush();
    }
}

}  // namespace cf::frame
