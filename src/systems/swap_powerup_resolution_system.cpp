/*
 * Follows a drag from frame to frame: a press stores the first tile, and the first different tile
 * under the pointer triggers the swap. The board arrays and entity positions change at once, while
 * the sprites need SwapDuration to slide across. Game logic therefore sees the new layout before
 * the animation ends.
 */
#include "systems/swap_powerup_resolution_system.h"

#include <utility>

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/events.h"
#include "platform/scene/components.h"
#include "platform/tween/tween.h"
#include "systems/game_screen_link.h"
#include "systems/level_creation_system.h"

namespace cf::systems {

void SwapPowerupResolutionSystem::OnCreate() {
    UseRequest<board::ResolveSwapPowerupEvent>();
}

void SwapPowerupResolutionSystem::ResolvePowerup() {
    const input::PointerState& pointer = gameScreen->Pointer();
    if (pointer.wentDown) {
        isDragging = true;
        const scene::ObjectId hit = HitUnderPointer(TileLayer);
        // A press that hits no live piece clears tileA, so dragging on from there swaps nothing
        // until the next press.
        tileA = CellOf(hit) >= 0 ? hit : scene::kNullObject;
    }
    if (pointer.wentUp) {
        isDragging = false;
        // The release frame never swaps, even when the pointer is over another tile by then.
        return;
    }
    if (!isDragging || tileA.IsNull()) {
        return;
    }
    const scene::ObjectId hit = HitUnderPointer(TileLayer);
    // A pointer still on the first tile, in a gap or on an object without a cell just keeps the
    // drag going.
    if (!hit.IsNull() && hit != tileA && CellOf(hit) >= 0) {
        tileB = hit;
        Swap();
    }
}

void SwapPowerupResolutionSystem::Swap() {
    const board::BoardContext& context = gameScreen->Context();
    scene::Scene& scene = context.scene;
    ecs::World& world = GetWorld();
    board::BoardArrays& board = levelCreationSystem->Board();
    const int cellA = CellOf(tileA);
    const int cellB = CellOf(tileB);
    auto* spriteA = scene.GetComponent<scene::Sprite>(tileA);
    const auto* spriteB = scene.GetComponent<scene::Sprite>(tileB);
    const int orderB = spriteB != nullptr ? spriteB->sortingOrder : 0;
    if (spriteA != nullptr) {
        // Draws the dragged tile with the raised order while the two cross.
        spriteA->sortingOrder = RaisedSortingOrder;
    }
    const scene::Vec3 positionA = scene.WorldPosition(tileA);
    const scene::Vec3 positionB = scene.WorldPosition(tileB);
    context.tweens.Play(tween::MoveTo(tileA, positionB, SwapDuration));
    context.tweens.Play(
        tween::MoveTo(tileB, positionA, SwapDuration).OnComplete([&scene, a = tileA, orderB] {
            if (auto* sprite = scene.GetComponent<scene::Sprite>(a)) {
                sprite->sortingOrder = orderB;
            }
        }));

    const auto a = static_cast<std::size_t>(cellA);
    const auto b = static_cast<std::size_t>(cellB);
    std::swap(board.TileEntities[a], board.TileEntities[b]);
    std::swap(board.TileGos[a], board.TileGos[b]);
    // The arrays are already swapped, so the entity that started in cell a is now read from cell
    // b.
    const ecs::Entity entityA = board.TileEntities[b];
    const ecs::Entity entityB = board.TileEntities[a];
    // Each entity's stored position must agree with its slot in the board arrays, so the two
    // change together.
    std::swap(world.Get<board::TilePosition>(entityA), world.Get<board::TilePosition>(entityB));
    auto* translationA = world.TryGet<board::Translation>(entityA);
    auto* translationB = world.TryGet<board::Translation>(entityB);
    if (translationA != nullptr && translationB != nullptr) {
        std::swap(*translationA, *translationB);
    }
    // Comes after the data swap, because this asks for gravity, which has to work on the new
    // layout.
    OnResolvedPowerup();
    isDragging = false;
    tileA = {};
    tileB = {};
}

}  // namespace cf::systems
