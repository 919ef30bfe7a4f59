#pragma once

#include <vector>

#include "platform/ecs/entity.h"
#include "platform/ecs/system.h"

namespace cf::systems {

class GameScreenLink;
class LevelCreationSystem;

// Drops new tiles into the empty cells at the top of each column, down to the first unmovable
// piece. A column's new tiles start stacked above the board, as many cells up as the column
// needs, so they all fall the same distance. Runs in frames where a FillEmptySlotsData exists,
// after gravity.
class FillEmptySlotsSystem final : public ecs::System {
public:
    FillEmptySlotsSystem() : System(ecs::UpdateMode::WhenQueryMatches) {}

    void Initialize(GameScreenLink& screen, LevelCreationSystem& levelCreation);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void FillColumn(int x);

    GameScreenLink* screen_ = nullptr;
    LevelCreationSystem* levelCreation_ = nullptr;
    std::vector<ecs::Entity> requests_;
    // Scratch for FillColumn, kept to reuse its capacity.
    std::vector<int> empty_;
};

}  // namespace cf::systems
