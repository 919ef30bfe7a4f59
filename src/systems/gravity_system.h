#pragma once

#include <vector>

#include "board/enums.h"
#include "platform/ecs/command_buffer.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/system.h"
#include "platform/ecs/world.h"

namespace cf::systems {

class AnimateGravitySystem;
class LevelCreationSystem;

// One gravity pass over the cell array: for each column, bottom row first, every movable piece
// drops into the lowest empty cell it reaches, passing through holes and stopping above an
// unmovable piece. The cell array changes at once; each moved entity's TilePosition, lowered
// Translation and GravityTag (the cell it left) are recorded in `commands`. Returns whether
// anything moved.
bool ApplyGravityJob(const ecs::World& world, std::vector<ecs::Entity>& tileEntities, int width,
                     int height, float spriteHeight, ecs::CommandBuffer& commands);

// Runs one pass in frames where an ApplyGravityData exists (several requests make one pass),
// then asks for the refill. The moves take effect at the end of the simulation group.
class GravitySystem final : public ecs::System {
public:
    GravitySystem() : System(ecs::UpdateMode::WhenQueryMatches) {}

    void Initialize(LevelCreationSystem& levelCreation, AnimateGravitySystem& animation);

    void ApplyGravity(int matchSize, int matchIndex, board::MoveDirection matchDir);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    LevelCreationSystem* levelCreation_ = nullptr;
    AnimateGravitySystem* animation_ = nullptr;
    std::vector<ecs::Entity> requests_;
};

}  // namespace cf::systems
