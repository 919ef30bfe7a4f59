#include "systems/spread_resolution_system.h"

#include <string>

#include "board/board_arrays.h"
#include "board/tile_utils.h"
#include "platform/log/log.h"
#include "systems/level_creation_system.h"

namespace cf::systems {

void SpreadResolutionSystem::Initialize(LevelCreationSystem& levelCreation, GameScreenLink& screen,
                                        GoalsWidget& goalsWidget) {
    levelCreation_ = &levelCreation;
    screen_ = &screen;
    goalsWidget_ = &goalsWidget;
    ClearLists();
    listNeighbours.clear();
}

void SpreadResolutionSystem::ResolveRequests(const std::vector<ecs::Entity>& requests) {
    if (goalsWidget_ == nullptr) {
        log::Error(std::string(traits_.systemName) +
                   " was enabled before Initialize; switching it off");
        enabled = false;
        return;
    }
    for (const ecs::Entity request : requests) {
        Commands().Destroy(request);
        Resolve();
    }
}

void SpreadResolutionSystem::CollectNeighbours(int cell) {
    const board::BoardArrays& board = levelCreation_->Board();
    const int x = board.X(cell);
    const int y = board.Y(cell);
    const int around[4][2] = {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};
    for (const auto& [nx, ny] : around) {
        if (!board.Contains(nx, ny)) {
            continue;
        }
        const int neighbour = board.Index(nx, ny);
        if (board::TileUtils::CheckEntity(GetWorld(), board, neighbour,
                                          traits_.emptyCellsAreFree)) {
            listNeighbours.push_back(neighbour);
        }
    }
}

}  // namespace cf::systems
