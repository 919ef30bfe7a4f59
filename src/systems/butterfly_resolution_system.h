#pragma once

#include <vector>

#include "platform/ecs/system.h"

namespace cf::systems {

class LevelCreationSystem;
class PlayerInputSystem;

// The butterflies of the board. For now it counts them for level creation and tells whether one
// is at the top; climbing and escaping on a ResolveButterflyEvent is not written yet: the request
// is consumed and the butterflies stay where they are.
class ButterflyResolutionSystem final : public ecs::System {
public:
    ButterflyResolutionSystem() : System(ecs::UpdateMode::WhenQueryMatches) {}

    void Initialize(LevelCreationSystem& levelCreation, PlayerInputSystem& input);

    // Rescans the board in ascending cell order and returns the count found.
    int SetButterflyList();
    int GetButterfly() const { return static_cast<int>(listButterflies.size()); }

    // Sets the input system's isButterflyTopMoving when a butterfly has only holes above it.
    void CheckTopPosition();
    // Every cell above `cell` in its column is a hole (row 0 counts as the top).
    bool IsTopPosition(int cell) const;

    std::vector<int> listButterflies;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    LevelCreationSystem* levelCreation_ = nullptr;
    PlayerInputSystem* input_ = nullptr;
};

}  // namespace cf::systems
