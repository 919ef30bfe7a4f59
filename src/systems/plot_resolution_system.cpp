#include "systems/plot_resolution_system.h"

#include "board/components.h"
#include "board/events.h"
#include "board/piece_views.h"
#include "board/tile_pools.h"
#include "platform/random/random.h"
#include "platform/scene/object_pool.h"
#include "systems/check_win_condition_system.h"
#include "systems/game_screen_link.h"
#include "systems/hud/goals_widget.h"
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

int Draw(random::Generator& random, std::size_t count) {
    return random.Int(static_cast<std::int32_t>(count));
}

}  // namespace

void PlotResolutionSystem::OnCreate() {
    RunWhenMatches<ecs::With<board::ResolvePlotEvent>>();
    UpdateAfter<CheckWinConditionSystem>();
    UpdateAfter<SpawnerResolutionSystem>();
}

void PlotResolutionSystem::ClearLists() {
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
    ResolveRequests(GetWorld().Query<ecs::With<board::ResolvePlotEvent>>().Collect());
}

void PlotResolutionSystem::Resolve() {
    const std::size_t plots = listPlots.size();
    const std::size_t roots = listRoots.size();
    SetPlotList();
    SetRootList();
    // Covers spread only on a move that left every one of them as it was.
    if (plots + roots == 0 || plots + roots != listPlots.size() + listRoots.size() ||
        roots != listRoots.size()) {
        return;
    }
    listNeighbours.clear();
    for (const int cell : listPlots) {
        CollectNeighbours(cell);
    }
    for (const int cell : listRoots) {
        CollectNeighbours(cell);
    }
    random::Generator& random = screen_->Services().random;
    if (!listNeighbours.empty()) {
        const int candidate =
            listNeighbours[static_cast<std::size_t>(Draw(random, listNeighbours.size()))];
        if (listPlots.empty() || Draw(random, 2) == 0) {
            Grow(candidate);
        } else {
            Harden(Draw(random, listPlots.size()));
        }
    } else if (!listPlots.empty()) {
        Harden(Draw(random, listPlots.size()));
    }
}

void PlotResolutionSystem::Grow(int cell) {
    const board::BoardContext& context = screen_->Context();
    board::BoardArrays& board = levelCreation_->Board();
    const auto index = static_cast<std::size_t>(cell);
    const scene::ObjectId plot = context.tilePools.slotPools.Get(board::SlotType::Plot);
    board.Slots[index] = plot;
    context.scene.SetWorldPosition(plot, board.TilePositions[index]);
    listPlots.push_back(cell);
    goalsWidget_->OnPlotCreated();
}

void PlotResolutionSystem::Harden(int plotIndex) {
    const board::BoardContext& context = screen_->Context();
    board::BoardArrays& board = levelCreation_->Board();
    const int cell = listPlots[static_cast<std::size_t>(plotIndex)];
    const auto index = static_cast<std::size_t>(cell);
    scene::ReturnToPool(context.scene, board.Slots[index]);
    const scene::ObjectId root = context.tilePools.slotPools.Get(board::SlotType::Root);
    board.Slots[index] = root;
    context.scene.SetWorldPosition(root, board.TilePositions[index]);
    const ecs::Entity tile = board.TileEntities[index];
    if (GetWorld().IsAlive(tile)) {
        GetWorld().Add(tile, board::UnmovableData{});
    }
    listPlots.erase(listPlots.begin() + plotIndex);
    listRoots.push_back(cell);
}

}  // namespace cf::systems
