#include <algorithm>
#include <string>

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/particle_pools.h"
#include "board/piece_views.h"
#include "board/tile_pools.h"
#include "board/tile_utils.h"
#include "board/tile_utils_internal.h"
#include "board/tile_view.h"
#include "platform/audio/sound_player.h"
#include "platform/log/log.h"
#include "platform/scene/object_pool.h"

namespace cf::board {
namespace {

using detail::Cell;
using detail::PlaceEffect;

// Null means no sound, as for Bomb. The return after the switch covers values outside the enum.
const char* BoosterSound(BoosterType type) {
    switch (type) {
        case BoosterType::DiagonalLeft:
        case BoosterType::DiagonalRight:
            return "PowerUp1";
        case BoosterType::Horizontal:
        case BoosterType::Vertical:
            return "PowerUp2";
        case BoosterType::Cross:
            return "PowerUp3";
        case BoosterType::X:
            return "PowerUp4";
        case BoosterType::Star:
            return "PowerUp5";
        case BoosterType::Bomb:
            return nullptr;
    }
    return nullptr;
}

Translation ToTranslation(scene::Vec3 position) {
    return {position.x, position.y, position.z};
}

}  // namespace

void TileUtils::ReplaceToSpawner(const BoardContext& context, BoardArrays& board, int index,
                                 scene::ObjectId vaseEffect) {
    board.RequireCell(index, "TileUtils::ReplaceToSpawner");
    ecs::World& world = context.world;
    scene::Scene& scene = context.scene;
    const scene::ObjectId spawner = context.tilePools.blockerPools.Get(BlockerType::Spawner);
    const ecs::Entity entity = EntityOf(scene, spawner);
    const scene::ObjectId old = board.TileGos[Cell(index)];
    if (!old.IsNull()) {
        const ecs::Entity oldEntity = board.TileEntities[Cell(index)];
        const TilePosition* position = world.TryGet<TilePosition>(oldEntity);
        world.Add(entity,
                  position != nullptr ? *position : TilePosition{board.X(index), board.Y(index)});
        const Translation* translation = world.TryGet<Translation>(oldEntity);
        world.Add(entity,
                  translation != nullptr ? *translation : ToTranslation(scene.WorldPosition(old)));
        scene.SetWorldPosition(spawner, scene.WorldPosition(old));
        board.TileEntities[Cell(index)] = entity;
        board.TileGos[Cell(index)] = spawner;
        scene::ReturnToPool(scene, old);
    } else {
        scene::Vec3 cell = board.TilePositions[Cell(index)];
        cell.z = 0.0f;
        world.Add(entity, TilePosition{board.X(index), board.Y(index)});
        world.Add(entity, ToTranslation(cell));
        scene.SetWorldPosition(spawner, cell);
        board.TileEntities[Cell(index)] = entity;
        board.TileGos[Cell(index)] = spawner;
    }
    if (Spawner* view = scene.GetComponent<Spawner>(spawner)) {
        view->vaseParticles = vaseEffect;
    }
    world.Add(entity, LocalToWorld{});
    context.services.sound.PlaySoundFx("AppearSpawnCake");
}

// Writes the component at once and leaves the tile's boosterList alone. A tile that already has a
// booster keeps its type and its arrows.
void TileUtils::AddBoosterToTile(const BoardContext& context, scene::ObjectId tile,
                                 BoosterType type) {
    const ecs::Entity entity = EntityOf(context.scene, tile);
    if (!context.world.IsAlive(entity)) {
        log::Error("TileUtils::AddBoosterToTile: " + scene::ToString(tile) +
                   " has no live entity; no booster");
        return;
    }
    if (context.world.Has<BoosterData>(entity)) {
        return;
    }
    // Component and arrows are set together or not at all: an object without a Tile view gets no
    // BoosterData, so no booster exists that cannot be seen.
    if (const Tile* view = context.scene.GetComponent<Tile>(tile)) {
        context.world.Add(entity, BoosterData{type});
        view->AddBooster(context.scene, type);
    }
}

void TileUtils::AddBoosterToTile(const BoardContext& context, scene::ObjectId tile,
                                 BoosterType type, ecs::CommandBuffer& commands) {
    Tile* view = context.scene.GetComponent<Tile>(tile);
    if (view == nullptr) {
        return;
    }
    const ecs::Entity entity = EntityOf(context.scene, tile);
    if (!context.world.IsAlive(entity)) {
        log::Error("TileUtils::AddBoosterToTile: " + scene::ToString(tile) +
                   " has no live entity; no booster");
        return;
    }
    view->EnQueue(type);
    commands.Add(entity, BoosterData{type});
    view->AddBooster(context.scene, type);
    if (const char* sound = BoosterSound(type)) {
        context.services.sound.PlaySoundFx(sound);
    }
}

void TileUtils::ResetTile(const BoardContext& context, BoardArrays& board, int count) {
    ecs::World& world = context.world;
    scene::Scene& scene = context.scene;
    const int cells = std::min(count, board.CellCount());
    for (int index = 0; index < cells; ++index) {
        const ecs::Entity old = board.TileEntities[Cell(index)];
        const TileData* tile = world.TryGet<TileData>(old);
        if (tile == nullptr || world.Has<TileLevel>(old) || world.Has<BoosterData>(old) ||
            world.Has<ButterflyData>(old)) {
            continue;
        }
        const scene::ObjectId oldObject = board.TileGos[Cell(index)];
        const scene::Vec3 position = scene.WorldPosition(oldObject);
        PlaceEffect(scene, context.particlePools.colorTilePools.Get(tile->Type), position);

        const scene::ObjectId object = context.tilePools.GetRandomColorTile(false);
        const ecs::Entity entity = EntityOf(scene, object);
        const TilePosition* cell = world.TryGet<TilePosition>(old);
        world.Add(entity, cell != nullptr ? *cell : TilePosition{board.X(index), board.Y(index)});
        const Translation* translation = world.TryGet<Translation>(old);
        world.Add(entity, translation != nullptr ? *translation : ToTranslation(position));
        world.Add(entity, LocalToWorld{});
        if (world.Has<UnmovableData>(old)) {
            world.Add(entity, UnmovableData{});
        }
        scene.SetWorldPosition(object, position);
        board.TileEntities[Cell(index)] = entity;
        board.TileGos[Cell(index)] = object;
        scene::ReturnToPool(scene, oldObject);
    }
}

// A tile with a booster passes here, unlike in ResetTile, because BoosterData is not tested. An
// empty cell is accepted before its cover is looked at; without allowEmpty it fails for want of
// TileData.
bool TileUtils::CheckEntity(const ecs::World& world, const BoardArrays& board, int index,
                            bool allowEmpty) {
    board.RequireCell(index, "TileUtils::CheckEntity");
    const ecs::Entity entity = board.TileEntities[Cell(index)];
    if (entity.IsNull() && allowEmpty) {
        return true;
    }
    return world.Has<TileData>(entity) && !world.Has<TileLevel>(entity) &&
           !world.Has<ButterflyData>(entity) && !world.Has<BlockerData>(entity) &&
           board.Slots[Cell(index)].IsNull();
}

}  // namespace cf::board
