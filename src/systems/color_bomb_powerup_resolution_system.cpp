#include "systems/color_bomb_powerup_resolution_system.h"

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/events.h"
#include "board/gameplay_constants.h"
#include "board/particle_pools.h"
#include "board/tile_view.h"
#include "systems/game_screen_link.h"
#include "systems/level_creation_system.h"

namespace cf::systems {

void ColorBombPowerupResolutionSystem::OnCreate() {
    UseRequest<board::ResolveColorBombPowerupEvent>();
}

float ColorBombPowerupResolutionSystem::Wait() const {
    return board::GameplayConstants::WaitForPowerupAnimation;
}

bool ColorBombPowerupResolutionSystem::ChooseTarget() {
    const scene::ObjectId hit = TappedTile();
    if (hit.IsNull()) {
        return false;
    }
    scene::Scene& scene = gameScreen->Context().scene;
    const ecs::World& world = GetWorld();
    const auto* color = world.TryGet<board::TileData>(board::EntityOf(scene, hit));
    if (color == nullptr) {
        return false;
    }
    const board::BoardArrays& board = levelCreationSystem->Board();
    tilesToDestroy.clear();
    for (int cell = 0; cell < board.CellCount(); ++cell) {
        const auto* data =
            world.TryGet<board::TileData>(board.TileEntities[static_cast<std::size_t>(cell)]);
        if (data == nullptr || data->Type != color->Type) {
            continue;
        }
        tilesToDestroy.push_back(cell);
        PlaceEffect(gameScreen->GetParticlePools().powerupPools.Get(board::PowerupType::MagicWand),
                    PositionOf(board.TileGos[static_cast<std::size_t>(cell)], cell));
    }
    return true;
}

}  // namespace cf::systems
