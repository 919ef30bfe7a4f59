#include "systems/bomb_powerup_resolution_system.h"

#include "board/events.h"
#include "board/particle_pools.h"
#include "board/tile_view.h"
#include "platform/audio/sound_player.h"
#include "systems/booster_area.h"
#include "systems/game_screen_link.h"
#include "systems/level_creation_system.h"

namespace cf::systems {

void BombPowerupResolutionSystem::OnCreate() {
    UseRequest<board::ResolveBombPowerupEvent>();
}

bool BombPowerupResolutionSystem::ChooseTarget() {
    const std::optional<TappedCell> target = TapCellForArea();
    if (!target) {
        return false;
    }
    const auto [hit, x, y] = *target;
    scene::Scene& scene = gameScreen->Context().scene;
    const board::BoardArrays& board = levelCreationSystem->Board();
    for (int i = 0; i < Reach; ++i) {
        if (board.Contains(i, y)) {
            tilesToDestroy.push_back(board.Index(i, y));
        }
        if (board.Contains(x, i)) {
            tilesToDestroy.push_back(board.Index(x, i));
        }
    }
    RemoveRepeatedCells(tilesToDestroy, board.CellCount(), seen_);

    board::ParticlePools& particles = gameScreen->GetParticlePools();
    const scene::Vec3 at = scene.WorldPosition(hit);
    PlaceEffect(particles.powerupPools.Get(board::PowerupType::RollingPin), at);
    // Directions 1 left, 2 right, 3 up, 4 down, wherever the board goes on.
    const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (int dir = 1; dir <= 4; ++dir) {
        if (board.Contains(neighbours[dir - 1][0], neighbours[dir - 1][1])) {
            PlaceEffect(particles.GetRollingPinDirection(dir), at);
        }
    }
    gameScreen->Services().sound.PlaySoundFx("RollingPin");
    return true;
}

}  // namespace cf::systems
