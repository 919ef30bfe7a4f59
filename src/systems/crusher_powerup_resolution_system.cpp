#include "systems/crusher_powerup_resolution_system.h"

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/events.h"
#include "board/gameplay_constants.h"
#include "board/particle_pools.h"
#include "board/piece_views.h"
#include "board/tile_utils.h"
#include "board/tile_view.h"
#include "systems/game_screen_link.h"
#include "systems/level_creation_system.h"

namespace cf::systems {

void CrusherPowerupResolutionSystem::OnCreate() {
    UseRequest<board::ResolveCrusherPowerupEvent>();
}

float CrusherPowerupResolutionSystem::Wait() const {
    return board::GameplayConstants::WaitForPowerupAnimation;
}

bool CrusherPowerupResolutionSystem::ChooseTarget() {
    scene::Scene& scene = gameScreen->Context().scene;
    scene::ObjectId hit = TapTest(TileLayer);
    int type = kTile;
    if (hit.IsNull()) {
        hit = TapTest(SlotLayer);
        type = kSlot;
    }
    if (hit.IsNull()) {
        hit = TapTest(BlockerLayer);
        type = kBlocker;
    }
    if (hit.IsNull()) {
        return false;
    }
    const bool valid = (type == kTile && scene.HasComponent<board::Tile>(hit)) ||
                       (type == kSlot && scene.HasComponent<board::Slot>(hit)) ||
                       (type == kBlocker && scene.HasComponent<board::Blocker>(hit));
    if (!valid) {
        return false;
    }
    selectedType = type;
    _result = hit;
    PlaceEffect(gameScreen->GetParticlePools().powerupPools.Get(board::PowerupType::Hammer),
                scene.WorldPosition(hit));
    return true;
}

void CrusherPowerupResolutionSystem::ApplyDamage() {
    const board::BoardContext& context = gameScreen->Context();
    board::BoardArrays& board = levelCreationSystem->Board();
    ecs::World& world = GetWorld();
    scene::Scene& scene = context.scene;
    // Nothing moves while a powerup is armed, but a target that went away meanwhile is skipped
    // rather than hit through a stale id.
    const bool targetLive = scene.IsAlive(_result) && scene.ActiveInHierarchy(_result);
    if (targetLive && selectedType == kBlocker) {
        const int cell = CellOf(_result);
        if (cell >= 0) {
            PlaceEffect(context.particlePools.powerupPools.Get(board::PowerupType::Hammer),
                        scene.WorldPosition(_result));
            board::RaiseResultEvents(context.world, context.eventLog,
                                     board::TileUtils::DestroyBlocker(context, board, cell));
        }
    } else if (targetLive && selectedType == kSlot) {
        board::RaiseResultEvents(context.world, context.eventLog,
                                 board::TileUtils::DestroySlot(context, board, _result));
    } else if (targetLive && selectedType == kTile) {
        const int cell = CellOf(_result);
        const ecs::Entity entity = board::EntityOf(scene, _result);
        if (cell >= 0) {
            const bool hasBooster = world.Has<board::BoosterData>(entity);
            if (hasBooster) {
                world.Add<board::PendingBoosterData>(entity);
            }
            if (!hasBooster || world.Has<board::TileLevel>(entity)) {
                board::RaiseResultEvents(
                    context.world, context.eventLog,
                    board::TileUtils::DestroyTile(context, board, cell, true, false));
            }
        }
    }
    selectedType = kNone;
    _result = {};
    OnResolvedPowerup();
}

}  // namespace cf::systems
