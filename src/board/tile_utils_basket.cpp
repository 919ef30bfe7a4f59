#include "board/components.h"
#include "board/piece_looks.h"
#include "board/tile_pools.h"
#include "board/tile_utils.h"
#include "board/tile_utils_internal.h"
#include "platform/scene/components.h"
#include "platform/scene/object_pool.h"
#include "platform/tween/tween.h"

namespace cf::board {
namespace {

using detail::Cell;

constexpr double kCopyDelay = 0.1;
constexpr float kJumpHeight = 1.0f;
constexpr float kJumpSeconds = 0.75f;

// Pieces that pass are targets and are skipped as sources, so one basket is not thrown into
// another.
bool HoldsCounterPiece(const ecs::World& world, ecs::Entity entity) {
    return world.Has<TileData>(entity) && world.Has<TileLevel>(entity);
}

void SetSortingOrder(scene::Scene& scene, scene::ObjectId object, int order) {
    if (scene::Sprite* sprite = scene.GetComponent<scene::Sprite>(object)) {
        sprite->sortingOrder = order;
    }
}

// A copy of the source cell's piece jumps into the basket 0.1 s from now. The basket is aimed at
// where it is then, or where it was now if it has gone (completed) meanwhile.
void LaunchCopy(const BoardContext& context, const BoardArrays& board, int source, int basket,
                ColorTileType color) {
    scene::Scene& scene = context.scene;
    const bool butterfly = context.world.Has<ButterflyData>(board.TileEntities[Cell(source)]);
    const scene::ObjectId copy = context.tilePools.GetFlyingCopy(color, butterfly);
    SetSortingOrder(scene, copy, looks::kFlyingCopyOrder);
    scene.SetWorldPosition(copy, board.TilePositions[Cell(source)]);

    const scene::ObjectId target = board.TileGos[Cell(basket)];
    const scene::Vec3 lastSeen = scene.WorldPosition(target);
    // Both objects are pooled and the jump starts later. A count that has changed by then means
    // the object was deactivated in between, and its id may already stand for another piece.
    const std::uint32_t copyEpoch = scene.DeactivationCount(copy);
    const std::uint32_t targetEpoch = scene.DeactivationCount(target);
    // Pointers, because [=] would copy the scene itself through a reference. The scene and the
    // tween engine must outlive the delay and the jump.
    scene::Scene* scenePtr = &scene;
    tween::TweenEngine* tweens = &context.tweens;
    context.sequencer.After(
        kCopyDelay,
        [=] {
            if (!scenePtr->IsAlive(copy) || scenePtr->DeactivationCount(copy) != copyEpoch) {
                return;
            }
            const bool basketThere = scenePtr->IsAlive(target) &&
                                     scenePtr->ActiveInHierarchy(target) &&
                                     scenePtr->DeactivationCount(target) == targetEpoch;
            const scene::Vec3 aim = basketThere ? scenePtr->WorldPosition(target) : lastSeen;
            tweens->Play(tween::JumpTo(copy, aim, kJumpHeight, 1, kJumpSeconds).OnComplete([=] {
                // Undone before the copy goes back, or its next user would inherit the raised
                // order.
                SetSortingOrder(*scenePtr, copy, looks::kPieceOrder);
                scene::ReturnToPool(*scenePtr, copy);
            }));
        },
        {.name = "basket copy"});
}

}  // namespace

void TileUtils::GetInBasket(const BoardContext& context, const BoardArrays& board,
                            std::span<const int> chainCells, int budget) {
    const ecs::World& world = context.world;
    int absorbable = budget;
    for (int basket : chainCells) {
        board.RequireCell(basket, "TileUtils::GetInBasket");
        const ecs::Entity entity = board.TileEntities[Cell(basket)];
        if (!HoldsCounterPiece(world, entity)) {
            continue;
        }
        const int level = world.Get<TileLevel>(entity).level;
        if (level <= 0) {
            continue;
        }
        const ColorTileType color = world.Get<TileData>(entity).Type;
        const int copies = level < absorbable ? level : absorbable;
        int launched = 0;
        for (std::size_t k = 0; k < chainCells.size() && launched < copies; ++k) {
            const int source = chainCells[k];
            if (HoldsCounterPiece(world, board.TileEntities[Cell(source)])) {
                continue;
            }
            LaunchCopy(context, board, source, basket, color);
            ++launched;
        }
        if (level >= absorbable) {
            break;
        }
        absorbable -= level;
    }
}

}  // namespace cf::board
