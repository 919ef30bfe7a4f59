#include "systems/plot_resolution_system.h"

#include "board/events.h"
#include "board/piece_views.h"
#include "systems/game_screen_link.h"
#include "systems/level_creation_system.h"
#include "systems/spawner_resolution_system.h"

namespace cf::systems {
namespace {

std::vector<int> CellsCoveredBy(const scene::Scene& scene, const board::BoardArrays& board,
                                board::SlotType type) {
    std::vector<int> cells;
    for (int i = 0; i < board.CellCount(); ++i) {
        const auto* slot =
            scene.GetComponent<board::Slot>(board.Slots[static_cast<std::size_t>(i)]);
        if (slot != nullptr && slot->Type == type) {
            cells.push_back(i);
        }
    }
    return cells;
}

}  // namespace

void PlotResolutionSystem::OnCreate() {
    RunWhenMatches<ecs::With<board::ResolvePlotEvent>>();
    UpdateAfter<SpawnerResolutionSystem>();
}

void PlotResolutionSystem::Initialize(LevelCreationSystem& levelCreation, GameScreenLink& screen) {
    levelCreation_ = &levelCreation;
    screen_ = &screen;
    listPlots.clear();
    listRoots.clear();
}

int PlotResolutionSystem::SetPlotList() {
    listPlots =
        CellsCoveredBy(screen_->Context().scene, levelCreation_->Board(), board::SlotType::Plot);
    return GetPlot();
}

int PlotResolutionSystem::SetRootList() {
    listRoots =
        CellsCoveredBy(screen_->Context().scene, levelCreation_->Board(), board::SlotType::Root);
    return GetRoot();
}

void PlotResolutionSystem::OnUpdate() {
    GetWorld().Each<ecs::With<board::ResolvePlotEvent>>(
        [&](ecs::Entity request) { Commands().Destroy(request); });
}

}  // namespace cf::systems
