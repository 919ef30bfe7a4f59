#pragma once

#include <vector>

#include "platform/ecs/system.h"

namespace cf::systems {

class GameScreenLink;
class LevelCreationSystem;

// The spawners and honey vases of the board. For now it keeps the lists level creation primes
// and lets go of the vase effects after a fall; spreading on a ResolveSpawnerEvent is not
// written yet: the request is consumed and the board is left as it is.
class SpawnerResolutionSystem final : public ecs::System {
public:
    SpawnerResolutionSystem() : System(ecs::UpdateMode::WhenQueryMatches) {}

    void Initialize(LevelCreationSystem& levelCreation, GameScreenLink& screen);

    // Rescan the board in ascending cell order; each returns the count found.
    int SetSpawnerList();
    int SetHoneyVaseList();
    int GetSpawner() const { return static_cast<int>(listSpawners.size()); }
    int GetHoneyVase() const { return static_cast<int>(listHoneyVase.size()); }

    // Every spawner on the board forgets the vase effect that followed it while it fell.
    void RemoveHoneyVasePtc();

    std::vector<int> listSpawners;
    std::vector<int> listHoneyVase;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    LevelCreationSystem* levelCreation_ = nullptr;
    GameScreenLink* screen_ = nullptr;
};

}  // namespace cf::systems
