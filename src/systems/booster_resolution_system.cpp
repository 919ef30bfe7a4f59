#include "systems/booster_resolution_system.h"

#include <algorithm>

#include "board/entity_binding.h"
#include "board/gameplay_constants.h"
#include "board/particle_pools.h"
#include "board/tile_utils.h"
#include "board/tile_view.h"
#include "platform/audio/sound_player.h"
#include "platform/log/log.h"
#include "systems/booster_area.h"
#include "systems/booster_creation_system.h"
#include "systems/game_screen_link.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"

namespace cf::systems {

using board::BoosterData;
using board::BoosterType;
using board::PendingBoosterData;

void BoosterResolutionSystem::Initialize(LevelCreationSystem& levelCreation,
                                         PlayerInputSystem& input, GameScreenLink& screen) {
    levelCreationSystem = &levelCreation;
    inputSystem = &input;
    gameScreen = &screen;
    indexes.reserve(16);
}

void BoosterResolutionSystem::OnCreate() {
    resolveBoostersQuery = GetWorld().Query<ecs::With<board::ResolveBoostersData>>();
    pendingBoosterQuery = GetWorld().Query<ecs::With<BoosterData, PendingBoosterData>>();
    UpdateAfter<BoosterCreationSystem>();
}

// A higher skip speed shortens the wait: at speed 2 it is half the constant.
float BoosterResolutionSystem::GravityDelay() const {
    return board::GameplayConstants::GravityAfterBoosterDelay / gameScreen->SkipSpeed();
}

std::optional<double> BoosterResolutionSystem::TimeToNextDue() const {
    if (!enabled || gameScreen == nullptr) {
        return std::nullopt;
    }
    // Tested in the same order as in OnUpdate. After a chaining blast both flags are set, and the
    // idle frame comes before the wait.
    if (chainingBoosters) {
        return 0.0;
    }
    if (applyingGravity) {
        return std::max(0.0, static_cast<double>(GravityDelay()) - gravityAccTime);
    }
    return std::nullopt;
}

void BoosterResolutionSystem::OnUpdate() {
    if (gameScreen == nullptr) {
        log::Error("BoosterResolutionSystem: enabled before Initialize; boosters left pending");
        return;
    }
    if (chainingBoosters) {
        chainingBoosters = false;
        inputSystem->Flags().SetBoosterChainResolving(false);
        selectedBooster = {};
        return;
    }
    ecs::World& world = GetWorld();
    if (applyingGravity) {
        gravityAccTime += DeltaTime();
        if (gravityAccTime < GravityDelay()) {
            return;
        }
        gravityAccTime = 0.0f;
        applyingGravity = false;
        const ecs::Entity request = Commands().Create();
        Commands().Add(request, board::ApplyGravityData{0, 0, board::MoveDirection::Horizontal});
        return;
    }
    if (!resolveBoostersQuery.Any() || !pendingBoosterQuery.Any()) {
        return;
    }
    resolveBoostersQuery.Collect(requests_);
    for (const ecs::Entity request : requests_) {
        Commands().Destroy(request);
    }

    ecs::Entity booster;
    auto& queue = inputSystem->PendingBoosterTiles;
    while (booster.IsNull() && !queue.empty()) {
        const ecs::Entity head = queue.front();
        queue.pop_front();
        // A queued tile that lost its booster meanwhile (a restart) has nothing left to set off.
        if (world.Has<BoosterData>(head)) {
            booster = head;
        }
    }
    if (booster.IsNull()) {
        booster = pendingBoosterQuery.First();
    }
    ResolveBooster(booster, world.Get<BoosterData>(booster));
}

void BoosterResolutionSystem::AppendArea(BoosterType type, ecs::Entity entity) {
    const ecs::World& world = GetWorld();
    const board::TilePosition position = world.Get<board::TilePosition>(entity);
    AppendBoosterArea(type, levelCreationSystem->Board(), world, position.X, position.Y, indexes);
}

void BoosterResolutionSystem::ResolveHorizontalBooster(ecs::Entity entity) {
    AppendArea(BoosterType::Horizontal, entity);
}
void BoosterResolutionSystem::ResolveVerticalBooster(ecs::Entity entity) {
    AppendArea(BoosterType::Vertical, entity);
}
void BoosterResolutionSystem::ResolveDiagonalLeftBooster(ecs::Entity entity) {
    AppendArea(BoosterType::DiagonalLeft, entity);
}
void BoosterResolutionSystem::ResolveDiagonalRightBooster(ecs::Entity entity) {
    AppendArea(BoosterType::DiagonalRight, entity);
}
void BoosterResolutionSystem::ResolveCrossBooster(ecs::Entity entity) {
    ResolveHorizontalBooster(entity);
    ResolveVerticalBooster(entity);
}
void BoosterResolutionSystem::ResolveXBooster(ecs::Entity entity) {
    ResolveDiagonalLeftBooster(entity);
    ResolveDiagonalRightBooster(entity);
}
void BoosterResolutionSystem::ResolveStarBooster(ecs::Entity entity) {
    ResolveHorizontalBooster(entity);
    ResolveVerticalBooster(entity);
    ResolveDiagonalLeftBooster(entity);
    ResolveDiagonalRightBooster(entity);
}
void BoosterResolutionSystem::ResolveBombBooster(ecs::Entity entity) {
    AppendArea(BoosterType::Bomb, entity);
}

void BoosterResolutionSystem::ResolveBooster(ecs::Entity entity, BoosterData boosterData) {
    ecs::World& world = GetWorld();
    board::BoardArrays& board = levelCreationSystem->Board();
    const board::BoardContext& context = gameScreen->Context();
    scene::Scene& scene = context.scene;
    const BoosterType type = boosterData.Type;

    indexes.clear();
    switch (type) {
        case BoosterType::Horizontal:
            ResolveHorizontalBooster(entity);
            break;
        case BoosterType::Vertical:
            ResolveVerticalBooster(entity);
            break;
        case BoosterType::DiagonalLeft:
            ResolveDiagonalLeftBooster(entity);
            break;
        case BoosterType::DiagonalRight:
            ResolveDiagonalRightBooster(entity);
            break;
        case BoosterType::Cross:
            ResolveCrossBooster(entity);
            break;
        case BoosterType::X:
            ResolveXBooster(entity);
            break;
        case BoosterType::Star:
            ResolveStarBooster(entity);
            break;
        case BoosterType::Bomb:
            ResolveBombBooster(entity);
            break;
    }
    RemoveRepeatedCells(indexes, board.CellCount(), seen_);

    const scene::ObjectId object = board::ObjectOf(world, entity);
    board::Tile* tile = object.IsNull() ? nullptr : scene.GetComponent<board::Tile>(object);
    const bool staysForNextBooster = tile != nullptr && tile->boosterList.size() >= 2;

    destroyList_.clear();
    for (const int cell : indexes) {
        const ecs::Entity target = board.TileEntities[static_cast<std::size_t>(cell)];
        const bool marks = target == entity ? staysForNextBooster : world.Has<BoosterData>(target);
        if (!marks) {
            destroyList_.push_back(cell);
            continue;
        }
        world.Add<PendingBoosterData>(target);
        if (selectedBooster.IsNull()) {
            selectedBooster = target;
            chainingBoosters = true;
        }
    }

    if (type == BoosterType::Bomb) {
        // Its own destruction in this blast then counts as a finished time bomb instead of
        // arming another bomb.
        world.Remove<board::TimeBombData>(entity);
    }

    if (tile != nullptr) {
        tile->DeQueue();
    }
    if (tile == nullptr || tile->boosterList.empty()) {
        world.Remove<BoosterData>(entity);
        world.Remove<PendingBoosterData>(entity);
        if (tile != nullptr) {
            tile->RemoveBooster(scene);
        }
    } else {
        world.Get<BoosterData>(entity).Type = tile->boosterList.back();
        tile->AddBooster(scene, tile->boosterList.back());
    }

    const board::TilePosition position = world.Get<board::TilePosition>(entity);
    const scene::Vec3 blastAt =
        object.IsNull()
            ? board.TilePositions[static_cast<std::size_t>(board.Index(position.X, position.Y))]
            : scene.WorldPosition(object);
    board::RaiseResultEvents(context.world, context.eventLog,
                             board::TileUtils::DestroyTiles(context, board, destroyList_, true));

    gameScreen->Services().sound.PlaySoundFx("ActivePowerUp");
    if (type != BoosterType::Bomb) {
        const scene::ObjectId effect = context.particlePools.boosterPools.Get(type);
        scene.SetWorldPosition(effect, blastAt);
    }

    inputSystem->Flags().SetBoosterExploding(world.Count<PendingBoosterData>() > 0);
    inputSystem->Flags().SetBoosterChainResolving(chainingBoosters);
    applyingGravity = true;
}

}  // namespace cf::systems
