#pragma once

#include "platform/ecs/system.h"

namespace cf::systems {

class GameScreenLink;

// While the end-game award shows its skip overlay, a press switches the award to fast mode. Runs
// every frame while enabled; the award's skip request stays in place for it.
class SkipEndGameSystem final : public ecs::System {
public:
    SkipEndGameSystem() : System(ecs::UpdateMode::EveryFrame) {}

    void Initialize(GameScreenLink& screen) { screen_ = &screen; }

protected:
    void OnUpdate() override;

private:
    GameScreenLink* screen_ = nullptr;
};

}  // namespace cf::systems
