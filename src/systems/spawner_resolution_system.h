#pragma once

#include <vector>

#include "systems/spread_resolution_system.h"

namespace cf::systems {

// Spawners spread once per settled move in which no spawner or honey vase was destroyed or
// created: one free neighbouring cell (empty, or a plain uncovered tile) becomes a spawner. Runs
// in frames where a ResolveSpawnerEvent exists, right after the end-of-move check.
class SpawnerResolutionSystem final : public SpreadResolutionSystem {
public:
    SpawnerResolutionSystem() : SpreadResolutionSystem({"SpawnerResolutionSystem", true}) {}

    // Rescan the board in ascending cell order; each returns the count found.
    int SetSpawnerList();
    int SetHoneyVaseList();
    int GetSpawner() const { return static_cast<int>(listSpawners.size()); }
    int GetHoneyVase() const { return static_cast<int>(listHoneyVase.size()); }

    // Every spawner on the board forgets the vase effect that followed it while it fell.
    void RemoveHoneyVasePtc();

    // As of the last scan: the counts the next request compares with.
    std::vector<int> listSpawners;
    std::vector<int> listHoneyVase;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void ClearLists() override;
    void Resolve() override;
};

}  // namespace cf::systems
