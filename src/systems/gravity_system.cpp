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
    auto at = [&](int x, int y) -> ecs::Entity& {
        return tileEntities[static_cast<std::size_t>(x + y * width)];
    };
    // Each column bottom up. `empty` holds the empty cells below the current one that it can
    // fall to (up to the nearest unmovable piece), lowest cell first: a piece takes the lowest
    // and leaves its own cell, which lies above all the others, at the end.
    std::vector<int> empty;
    empty.reserve(static_cast<std::size_t>(height));
    for (int x = 0; x < width; ++x) {
        empty.clear();
        std::size_t lowest = 0;
        for (int y = height - 1; y >= 0; --y) {
            const ecs::Entity entity = at(x, y);
            if (entity.IsNull()) {
                empty.push_back(y);
                continue;
            }
            if (world.Has<board::UnmovableData>(entity)) {
                empty.clear();
                lowest = 0;
                continue;
            }
            if (world.Has<board::HoleSlotData>(entity) || lowest == empty.size()) {
                continue;
            }
            const int target = empty[lowest++];
            const int distance = target - y;
            empty.push_back(y);
            at(x, target) = entity;
            at(x, y) = ecs::Entity{};
            commands.Add(entity, board::TilePosition{x, target});
            board::Translation translation{};
            if (const auto* current = world.TryGet<board::Translation>(entity)) {
                translation = *current;
            }
            translation.y -= static_cast<float>(distance) * spriteHeight;
            commands.Add(entity, translation);
            commands.Add(entity, board::GravityTag{x + y * width});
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
        animation_->noGravity = true;
    }
    world.Add(world.Create(), board::FillEmptySlotsData{matchIndex, matchSize, matchDir});
}

}  // namespace cf::systems
