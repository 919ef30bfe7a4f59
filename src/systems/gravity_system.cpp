/*
 * Drops pieces into the empty cells below them and asks for the refill afterwards. OnUpdate
 * gathers the ApplyGravityData requests, runs a single pass with the first one's match values and
 * destroys them all. ApplyGravityJob rewrites the cell array at once but only records the
 * component changes, so until those commands play back the array is ahead of the entities'
 * TilePosition. Initialize has to come before the first update, because ApplyGravity dereferences
 * both stored pointers.
 */
#include "systems/gravity_system.h"

#include <vector>

#include "board/components.h"
#include "board/events.h"
#include "systems/animate_gravity_system.h"
#include "systems/level_creation_system.h"

namespace cf::systems {

bool ApplyGravityJob(const ecs::World& world, std::vector<ecs::Entity>& tileEntities, int width,
                     int height, float spriteHeight, ecs::CommandBuffer& commands) {
    bool hasGravity = false;
    ecs::Entity* const cells = tileEntities.data();
    // Each column bottom up. `empty[lowest, count)` holds the empty cells below the current one
    // that it can fall to (up to the nearest unmovable piece), lowest cell first: a piece takes
    // the lowest and leaves its own cell, which lies above all the others, at the end.
    std::vector<int> empty(static_cast<std::size_t>(height > 0 ? height : 0));
    // Row height - 1 is the bottom. With rows 4 and 3 empty and pieces in rows 2 and 1, the list
    // is {4, 3}; the piece in row 2 takes 4 and appends 2, then the piece in row 1 takes 3 and
    // appends 1. Each row is appended at most once, so `height` entries suffice.
    for (int x = 0; x < width; ++x) {
        std::size_t count = 0;
        std::size_t lowest = 0;
        for (int y = height - 1; y >= 0; --y) {
            ecs::Entity& cell = cells[x + y * width];
            // Copied by value, since `cell` refers into the array and is cleared below while the
            // entity is still needed.
            const ecs::Entity entity = cell;
            if (entity.IsNull()) {
                empty[count++] = y;
                continue;
            }
            if (world.Has<board::UnmovableData>(entity)) {
                count = 0;
                lowest = 0;
                continue;
            }
            // A hole stays where it is but, unlike an unmovable piece, leaves the list intact, so
            // pieces above it can still reach the cells below.
            if (lowest == count || world.Has<board::HoleSlotData>(entity)) {
                continue;
            }
            const int target = empty[lowest++];
            const int distance = target - y;
            empty[count++] = y;
            cells[x + target * width] = entity;
            cell = ecs::Entity{};
            board::Translation translation{};
            if (const auto* current = world.TryGet<board::Translation>(entity)) {
                translation = *current;
            }
            // Rows count downwards while y grows upwards, so falling two rows subtracts two sprite
            // heights.
            translation.y -= static_cast<float>(distance) * spriteHeight;
            commands.Add(entity, board::TilePosition{x, target}, translation,
                         board::GravityTag{x + y * width});
            hasGravity = true;
        }
    }
    return hasGravity;
}

void GravitySystem::OnCreate() {
    RunWhenMatches<ecs::With<board::ApplyGravityData>>();
}

void GravitySystem::Initialize(LevelCreationSystem& levelCreation,
                               AnimateGravitySystem& animation) {
    levelCreation_ = &levelCreation;
    animation_ = &animation;
}

void GravitySystem::OnUpdate() {
    ecs::World& world = GetWorld();
    world.Query<ecs::With<board::ApplyGravityData>>().Collect(requests_);
    if (requests_.empty()) {
        return;
    }
    const board::ApplyGravityData first = world.Get<board::ApplyGravityData>(requests_.front());
    ApplyGravity(first.MatchSize, first.MatchIndex, first.MatchDirection);
    for (const ecs::Entity request : requests_) {
        Commands().Destroy(request);
    }
}

void GravitySystem::ApplyGravity(int matchSize, int matchIndex, board::MoveDirection matchDir) {
    ecs::World& world = GetWorld();
    board::BoardArrays& board = levelCreation_->Board();
    const bool moved = ApplyGravityJob(world, board.TileEntities, board.Width, board.Height,
                                       levelCreation_->GetSpriteHeight(), EndOfGroupCommands());
    if (!moved) {
        // Tells the animation side that this pass gave it nothing to move.
        animation_->noGravity = true;
    }
    // Created directly in the world and even when nothing moved, since a match can leave gaps that
    // only the refill can close.
    world.Add(world.Create(), board::FillEmptySlotsData{matchIndex, matchSize, matchDir});
}

}  // namespace cf::systems
