#include "systems/spawner_resolution_system.h"

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/events.h"
#include "board/piece_views.h"
#include "board/tile_utils.h"
#include "platform/random/random.h"
#include "systems/check_win_condition_system.h"
#include "systems/game_screen_link.h"
#include "systems/hud/goals_widget.h"
#include "systems/level_creation_system.h"

namespace cf::systems {
namespace {

// Cells whose tile entity carries Marker, in ascending order. The count test first spares the
// board walk when no entity in the world has it.
template <class Marker>
std::vector<int> CellsWith(const ecs::World& world, const board::BoardArrays& board) {
    std::vector<int> cells;
    if (world.Count<Marker>() == 0) {
        return cells;
    }
    for (int i = 0; i < board.CellCount(); ++i) {
        if (world.Has<Marker>(board.TileEntities[static_cast<std::size_t>(i)])) {
            cells.push_back(i);
        }
    }
    return cells;
}

}  // namespace

void SpawnerResolutionSystem::OnCreate() {
    RunWhenMatches<ecs::With<board::ResolveSpawnerEvent>>();
    UpdateAfter<CheckWinConditionSystem>();
}

void SpawnerResolutionSystem::ClearLists() {
    listSpawners.clear();
    listHoneyVase.clear();
}

int SpawnerResolutionSystem::SetSpawnerList() {
    listSpawners = CellsWith<board::SpawnerData>(GetWorld(), levelCreation_->Board());
    return GetSpawner();
}

int SpawnerResolutionSystem::SetHoneyVaseList() {
    listHoneyVase = CellsWith<board::HoneyVaseData>(GetWorld(), levelCreation_->Board());
    return GetHoneyVase();
}

void SpawnerResolutionSystem::RemoveHoneyVasePtc() {
    if (levelCreation_ == nullptr) {
        return;
    }
    const board::BoardArrays& board = levelCreation_->Board();
    scene::Scene& scene = screen_->Context().scene;
    for (int cell : CellsWith<board::SpawnerData>(GetWorld(), board)) {
        const scene::ObjectId object =
            board::ObjectOf(GetWorld(), board.TileEntities[static_cast<std::size_t>(cell)]);
        if (auto* spawner = scene.GetComponent<board::Spawner>(object)) {
            // Only the reference is dropped; the particle object itself is neither destroyed nor
            // hidden here.
            spawner->vaseParticles = scene::kNullObject;
        }
    }
}

void SpawnerResolutionSystem::OnUpdate() {
    ResolveRequests(GetWorld().Query<ecs::With<board::ResolveSpawnerEvent>>().Collect());
}

void SpawnerResolutionSystem::Resolve() {
    const std::size_t spawners = listSpawners.size();
    const std::size_t vases = listHoneyVase.size();
    SetSpawnerList();
    SetHoneyVaseList();
    // Spawners spread only on a move that destroyed or created none of them, nor a vase.
    if (spawners != listSpawners.size() || spawners == 0 || vases != listHoneyVase.size()) {
        return;
    }
    board::BoardArrays& board = levelCreation_->Board();
    listNeighbours.clear();
    for (const int cell : listSpawners) {
        CollectNeighbours(cell);
    }
    if (listNeighbours.empty()) {
        return;
    }
    const int cell = listNeighbours[static_cast<std::size_t>(
        screen_->Services().random.Int(static_cast<std::int32_t>(listNeighbours.size())))];
    board::TileUtils::ReplaceToSpawner(screen_->Context(), board, cell, scene::kNullObject);
    listSpawners.push_back(cell);
    goalsWidget_->OnSpawnerCreated();
}

}  // namespace cf::systems
