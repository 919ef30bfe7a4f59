#pragma once

#include <vector>

#include "platform/ecs/system.h"

namespace cf::systems {

class GameScreenLink;
class LevelCreationSystem;

// The plot and root covers of the board. For now it keeps the lists level creation primes;
// growing and hardening on a ResolvePlotEvent is not written yet: the request is consumed and
// the covers stay as they are.
class PlotResolutionSystem final : public ecs::System {
public:
    PlotResolutionSystem() : System(ecs::UpdateMode::WhenQueryMatches) {}

    void Initialize(LevelCreationSystem& levelCreation, GameScreenLink& screen);

    // Rescan the covers in ascending cell order; each returns the count found.
    int SetPlotList();
    int SetRootList();
    int GetPlot() const { return static_cast<int>(listPlots.size()); }
    int GetRoot() const { return static_cast<int>(listRoots.size()); }

    std::vector<int> listPlots;
    std::vector<int> listRoots;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    LevelCreationSystem* levelCreation_ = nullptr;
    GameScreenLink* screen_ = nullptr;
};

}  // namespace cf::systems
