/*
 * Refills the board from above in one pass, however many requests are waiting. OnUpdate consumes
 * the requests and visits the columns; FillColumn first lists the reachable empty cells, then puts
 * a random pooled tile in each. The board arrays show the new tile in its final cell at once,
 * while its scene object starts higher up and carries a GravityTag. Initialize has to run before
 * the first update, since both pointers start as null.
 */
#include "systems/fill_empty_slots_system.h"

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/events.h"
#include "board/tile_pools.h"
#include "platform/scene/components.h"
#include "systems/game_screen_link.h"
#include "systems/gravity_system.h"
#include "systems/level_creation_system.h"

namespace cf::systems {

void FillEmptySlotsSystem::OnCreate() {
    RunWhenMatches<ecs::With<board::FillEmptySlotsData>>();
    UpdateAfter<GravitySystem>();
}

void FillEmptySlotsSystem::Initialize(GameScreenLink& screen, LevelCreationSystem& levelCreation) {
    screen_ = &screen;
    levelCreation_ = &levelCreation;
}

void FillEmptySlotsSystem::OnUpdate() {
    GetWorld().Query<ecs::With<board::FillEmptySlotsData>>().Collect(requests_);
    for (const ecs::Entity request : requests_) {
        Commands().Destroy(request);
    }
    for (int x = 0; x < levelCreation_->Board().Width; ++x) {
        FillColumn(x);
    }
}

void FillEmptySlotsSystem::FillColumn(int x) {
    const board::BoardContext& context = screen_->Context();
    ecs::World& world = context.world;
    scene::Scene& scene = context.scene;
    board::BoardArrays& board = levelCreation_->Board();

    // The cells a new tile can reach from above: down to the first unmovable piece.
    std::vector<int>& empty = empty_;
    empty.clear();
    for (int y = 0; y < board.Height; ++y) {
        const int cell = board.Index(x, y);
        const ecs::Entity entity = board.TileEntities[static_cast<std::size_t>(cell)];
        // The scan ends here for the whole column: with rows 0 and 1 empty, row 2 unmovable and
        // row 3 empty, only rows 0 and 1 are listed. A movable piece does not end it.
        if (world.Has<board::UnmovableData>(entity)) {
            break;
        }
        if (entity.IsNull()) {
            empty.push_back(cell);
        }
    }
    const auto count = static_cast<float>(empty.size());
    for (const int cell : empty) {
        const auto index = static_cast<std::size_t>(cell);
        const scene::ObjectId tile = context.tilePools.GetRandomColorTile(true);
        const ecs::Entity entity = board::EntityOf(scene, tile);
        const scene::Vec3 position = board.TilePositions[index];
        world.Add(entity, board::TilePosition{x, board.Y(cell)});
        board.TileEntities[index] = entity;
        board.TileGos[index] = tile;
        world.Add(entity, board::Translation{position.x, position.y, 0.0f});
        world.Add(entity, board::LocalToWorld{});
        world.Add(entity, board::GravityTag{board::kNoPreviousCell});
        // Without a Sprite the height stays 0 and the tile starts in its own cell.
        float height = 0.0f;
        if (const auto* sprite = scene.GetComponent<scene::Sprite>(tile)) {
            height = sprite->height * scene.WorldScale(tile).y;
        }
        // Three empty cells and a scaled height of 0.8 lift each tile 2.4 above its own cell,
        // which keeps their spacing.
        scene.SetWorldPosition(tile, {position.x, position.y + count * height, position.z});
    }
}

}  // namespace cf::systems
