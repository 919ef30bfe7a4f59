#pragma once

#include <vector>

#include "platform/ecs/system.h"

namespace cf::systems {

class GameScreenLink;
class GoalsWidget;
class LevelCreationSystem;

// Spawners spread once per settled move in which no spawner or honey vase was destroyed or
// created: one free neighbouring cell (empty, or a plain uncovered tile) becomes a spawner. Runs
// in frames where a ResolveSpawnerEvent exists, right after the end-of-move check.
class SpawnerResolutionSystem final : public ecs::System {
public:
    SpawnerResolutionSystem() : System(ecs::UpdateMode::WhenQueryMatches) {}

    // The goals panel gains a count for each spawner spread.
    void Initialize(LevelCreationSystem& levelCreation, GameScreenLink& screen,
                    GoalsWidget& goalsWidget);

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
    // Candidate cells of the last request; a cell next to two spawners is listed twice.
    std::vector<int> listNeighbours;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Resolve();

    LevelCreationSystem* levelCreation_ = nullptr;
    GameScreenLink* screen_ = nullptr;
    GoalsWidget* goalsWidget_ = nullptr;
};

}  // namespace cf::systems
