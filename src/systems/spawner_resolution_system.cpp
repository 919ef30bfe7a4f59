#include "systems/spawner_resolution_system.h"

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/events.h"
#include "board/piece_views.h"
#include "systems/game_screen_link.h"
#include "systems/level_creation_system.h"

namespace cf::systems {
namespace {

template <class Marker>
std::vector<int> CellsWith(const ecs::World& world, const board::BoardArrays& board) {
    std::vector<int> cells;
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
}

void SpawnerResolutionSystem::Initialize(LevelCreationSystem& levelCreation,
                                         GameScreenLink& screen) {
    levelCreation_ = &levelCreation;
    screen_ = &screen;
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
            spawner->vaseParticles = scene::kNullObject;
        }
    }
}

void SpawnerResolutionSystem::OnUpdate() {
    GetWorld().Each<ecs::With<board::ResolveSpawnerEvent>>(
        [&](ecs::Entity request) { Commands().Destroy(request); });
}

}  // namespace cf::systems
