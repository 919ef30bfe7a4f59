#include "systems/gravity_system.h"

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
    for (int x = 0; x < width; ++x) {
        for (int y = height - 1; y >= 0; --y) {
            const ecs::Entity entity = at(x, y);
            if (entity.IsNull() || world.Has<board::HoleSlotData>(entity) ||
                world.Has<board::UnmovableData>(entity)) {
                continue;
            }
            int target = -1;
            for (int below = y; below < height; ++below) {
                const ecs::Entity other = at(x, below);
                if (other.IsNull()) {
                    target = below;
                } else if (world.Has<board::UnmovableData>(other)) {
                    break;
                }
            }
            const int distance = target - y;
            if (target < 0 || distance <= 0) {
                continue;
            }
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
