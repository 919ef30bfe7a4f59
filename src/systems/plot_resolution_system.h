#pragma once

#include <vector>

#include "systems/spread_resolution_system.h"

namespace cf::systems {

// Plot and root covers spread once per settled move in which none of them was cleared or
// changed: a plot grows onto a free neighbouring tile or hardens into a root that pins its tile.
// Runs in frames where a ResolvePlotEvent exists, after the spawners.
class PlotResolutionSystem final : public SpreadResolutionSystem {
public:
    PlotResolutionSystem() : SpreadResolutionSystem({"PlotResolutionSystem", false}) {}

    // Rescan the covers in ascending cell order; each returns the count found.
    int SetPlotList();
    int SetRootList();
    int GetPlot() const { return static_cast<int>(listPlots.size()); }
    int GetRoot() const { return static_cast<int>(listRoots.size()); }

    // As of the last scan: the counts the next request compares with.
    std::vector<int> listPlots;
    std::vector<int> listRoots;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void ClearLists() override;
    void Resolve() override;

private:
    void Grow(int cell);
    void Harden(int plotIndex);
};

}  // namespace cf::systems
