#pragma once

#include "platform/ecs/system.h"

namespace cf::systems {

// Carries whether the player came to the game screen from the level map; nothing else. Stays
// enabled and idle; its flag lives as long as the world.
class GameProgressionSystem final : public ecs::System {
public:
    GameProgressionSystem() : System(ecs::UpdateMode::EveryFrame) { enabled = true; }

    bool IsPlayerComingFromLevelScreen = false;

protected:
    void OnUpdate() override {}
};

}  // namespace cf::systems
