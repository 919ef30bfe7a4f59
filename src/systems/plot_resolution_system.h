#pragma once

#include <vector>

#include "platform/ecs/system.h"

namespace cf::systems {

class GameScreenLink;
class GoalsWidget;
class LevelCreationSystem;

// Plot and root covers spread once per settled move in which none of them was cleared or
// changed: a plot grows onto a free neighbouring tile or hardens into a root that pins its tile.
// Runs in frames where a ResolvePlotEvent exists, after the spawners.
class PlotResolutionSystem final : public ecs::System {
public:
    PlotResolutionSystem() : System(ecs::UpdateMode::WhenQueryMatches) {}

    // The goals panel gains a count for each plot grown.
    void Initialize(LevelCreationSystem& levelCreation, GameScreenLink& screen,
                    GoalsWidget& goalsWidget);

    // Rescan the covers in ascending cell order; each returns the count found.
    int SetPlotList();
    int SetRootList();
    int GetPlot() const { return static_cast<int>(listPlots.size()); }
    int GetRoot() const { return static_cast<int>(listRoots.size()); }

    // As of the last scan: the counts the next request compares with.
    std::vector<int> listPlots;
    std::vector<int> listRoots;
    // Candidate cells of the last request; a cell next to two covers is listed twice.
    std::vector<int> listNeighbours;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Resolve();
    void CollectNeighbours(int cell);
    void Grow(int cell);
    void Harden(int plotIndex);

    LevelCreationSystem* levelCreation_ = nullptr;
    GameScreenLink* screen_ = nullptr;
    GoalsWidget* goalsWidget_ = nullptr;
};

}  // namespace cf::systems
