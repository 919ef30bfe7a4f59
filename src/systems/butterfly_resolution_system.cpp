#include "systems/butterfly_resolution_system.h"

#include "board/components.h"
#include "board/events.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/plot_resolution_system.h"
#include "systems/spawner_resolution_system.h"

namespace cf::systems {

void ButterflyResolutionSystem::OnCreate() {
    RunWhenMatches<ecs::With<board::ResolveButterflyEvent>>();
    UpdateAfter<SpawnerResolutionSystem>();
    UpdateAfter<PlotResolutionSystem>();
}

void ButterflyResolutionSystem::Initialize(LevelCreationSystem& levelCreation,
                                           PlayerInputSystem& input) {
    levelCreation_ = &levelCreation;
    input_ = &input;
    listButterflies.clear();
}

int ButterflyResolutionSystem::SetButterflyList() {
    listButterflies.clear();
    const board::BoardArrays& board = levelCreation_->Board();
    for (int i = 0; i < board.CellCount(); ++i) {
        if (GetWorld().Has<board::ButterflyData>(board.TileEntities[static_cast<std::size_t>(i)])) {
            listButterflies.push_back(i);
        }
    }
    return GetButterfly();
}

bool ButterflyResolutionSystem::IsTopPosition(int cell) const {
    const board::BoardArrays& board = levelCreation_->Board();
    for (int above = cell - board.Width; above >= 0; above -= board.Width) {
        if (!GetWorld().Has<board::HoleSlotData>(
                board.TileEntities[static_cast<std::size_t>(above)])) {
            return false;
        }
    }
    return true;
}

void ButterflyResolutionSystem::CheckTopPosition() {
    SetButterflyList();
    for (int cell : listButterflies) {
        if (IsTopPosition(cell)) {
            input_->SetButterflyTopMoving(true);
            return;
        }
    }
}

void ButterflyResolutionSystem::OnUpdate() {
    GetWorld().Each<ecs::With<board::ResolveButterflyEvent>>(
        [&](ecs::Entity request) { Commands().Destroy(request); });
}

}  // namespace cf::systems
