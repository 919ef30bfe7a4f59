#pragma once

#include <vector>

#include "platform/ecs/entity.h"
#include "platform/ecs/system.h"

namespace cf::systems {

class GameScreenLink;
class LevelCreationSystem;
class PlayerInputSystem;
class SpawnerResolutionSystem;

// Animates every moved or new piece into its cell and, once they have arrived, settles the
// board: resolve pending boosters, or put the last chain's booster on its end cell and report
// the settled board (GravityFinishedEvent). Runs every frame.
class AnimateGravitySystem final : public ecs::System {
public:
    AnimateGravitySystem() : System(ecs::UpdateMode::EveryFrame) {}

    void Initialize(GameScreenLink& screen, PlayerInputSystem& input,
                    LevelCreationSystem& levelCreation, SpawnerResolutionSystem& spawners);

    // What follows a finished fall (GravityFinish).
    void GravityFinish();

    // The last gravity pass moved nothing.
    bool noGravity = false;
    // Pieces were sent on their way this frame.
    bool hasGravity = false;

protected:
    void OnUpdate() override;

private:
    void AnimateFall(ecs::Entity entity, float duration);

    GameScreenLink* screen_ = nullptr;
    PlayerInputSystem* input_ = nullptr;
    LevelCreationSystem* levelCreation_ = nullptr;
    SpawnerResolutionSystem* spawners_ = nullptr;
    std::vector<ecs::Entity> falling_;
};

}  // namespace cf::systems
