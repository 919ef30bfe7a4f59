#include "systems/super_bomb_powerup_resolution_system.h"

#include "board/events.h"
#include "board/gameplay_constants.h"
#include "board/particle_pools.h"
#include "board/tile_view.h"
#include "systems/game_screen_link.h"
#include "systems/level_creation_system.h"

namespace cf::systems {

void SuperBombPowerupResolutionSystem::OnCreate() {
    UseRequest<board::ResolveSuperBombPowerupEvent>();
}

float SuperBombPowerupResolutionSystem::Wait() const {
    return board::GameplayConstants::WaitForPowerupAnimation;
}

bool SuperBombPowerupResolutionSystem::ChooseTarget() {
    const std::optional<TappedCell> target = TapCellForArea();
    if (!target) {
        return false;
    }
    const auto [hit, x, y] = *target;
    scene::Scene& scene = gameScreen->Context().scene;
    const board::BoardArrays& board = levelCreationSystem->Board();
    for (int dx = -Radius; dx <= Radius; ++dx) {
        for (int dy = -Radius; dy <= Radius; ++dy) {
            if (board.Contains(x + dx, y + dy)) {
                tilesToDestroy.push_back(board.Index(x + dx, y + dy));
            }
        }
    }
    PlaceEffect(gameScreen->GetParticlePools().GetPowerupParticles(board::PowerupType::SuperBomb),
                scene.WorldPosition(hit));
    return true;
}

}  // namespace cf::systems
