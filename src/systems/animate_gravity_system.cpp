#include "systems/animate_gravity_system.h"

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/events.h"
#include "board/gameplay_constants.h"
#include "board/piece_views.h"
#include "platform/audio/sound_player.h"
#include "platform/scene/components.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_engine.h"
#include "systems/game_screen_link.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/spawner_resolution_system.h"

namespace cf::systems {

void AnimateGravitySystem::Initialize(GameScreenLink& screen, PlayerInputSystem& input,
                                      LevelCreationSystem& levelCreation,
                                      SpawnerResolutionSystem& spawners) {
    screen_ = &screen;
    input_ = &input;
    levelCreation_ = &levelCreation;
    spawners_ = &spawners;
}

void AnimateGravitySystem::OnUpdate() {
    ecs::World& world = GetWorld();
    const float duration =
        board::GameplayConstants::FallingExistingTilesSpeed / screen_->SkipSpeed();
    world.Query<ecs::With<board::GravityTag>>().Collect(falling_);
    for (const ecs::Entity entity : falling_) {
        AnimateFall(entity, duration);
    }

    if (hasGravity) {
        hasGravity = false;
        noGravity = false;
        screen_->Services().sound.PlaySoundFx("NormalElementDown");
        // Same duration as the falls and played after them, so every arrival comes first.
        screen_->Context().tweens.Play(tween::DelayedCall(duration, [this] {
            GravityFinish();
            input_->Flags().SetCollectibleFalling(false);
        }));
    } else if (noGravity) {
        noGravity = false;
        GravityFinish();
    }
}

void AnimateGravitySystem::AnimateFall(ecs::Entity entity, float duration) {
    const board::BoardContext& context = screen_->Context();
    ecs::World& world = context.world;
    scene::Scene& scene = context.scene;
    const scene::ObjectId object = board::ObjectOf(world, entity);
    if (object.IsNull()) {
        return;
    }
    board::BoardArrays& board = levelCreation_->Board();
    hasGravity = true;

    const board::TilePosition position = world.Get<board::TilePosition>(entity);
    const int cell = board.Index(position.X, position.Y);
    const int previous = world.Get<board::GravityTag>(entity).prevIdx;
    const board::Translation translation = world.Get<board::Translation>(entity);
    // The falls were collected before the walk, so the tag goes at once, in the order a played
    // back buffer would take it: no command to record and replay per piece.
    world.Remove<board::GravityTag>(entity);
    const scene::Vec3 destination{translation.x, translation.y, translation.z};

    board.TileGos[static_cast<std::size_t>(cell)] = object;
    if (board.Contains(previous)) {
        const auto from = static_cast<std::size_t>(previous);
        // The cell it left keeps no stale reference: a hit there must not reach this piece.
        if (board.TileGos[from] == object) {
            board.TileGos[from] = scene::kNullObject;
        }
        const scene::ObjectId ice = board.Slots[from];
        const auto* slot = scene.GetComponent<board::Slot>(ice);
        if (slot != nullptr && slot->Type == board::SlotType::Ice &&
            board.Slots[static_cast<std::size_t>(cell)].IsNull()) {
            context.tweens.Play(tween::MoveTo(ice, destination, duration));
            board.Slots[static_cast<std::size_t>(cell)] = ice;
            board.Slots[from] = scene::kNullObject;
        }
    }

    // Built in place and moved in: OnComplete returns an lvalue, which Play would copy.
    tween::Tween fall = tween::MoveTo(object, destination, duration);
    fall.onComplete = [this, object] {
        const board::BoardContext& arrived = screen_->Context();
        if (auto* animator = arrived.scene.GetComponent<scene::Animator>(object)) {
            animator->SetTrigger("Falling");
        }
        if (board::IFallingTile* falling = board::FindFallingTile(arrived.scene, object)) {
            falling->OnTileFell(arrived, levelCreation_->Board(), object);
        }
    };
    context.tweens.Play(std::move(fall));
    if (const auto* spawner = scene.GetComponent<board::Spawner>(object)) {
        if (!spawner->vaseParticles.IsNull()) {
            context.tweens.Play(tween::MoveTo(spawner->vaseParticles, destination, duration));
        }
    }
}

void AnimateGravitySystem::GravityFinish() {
    ecs::World& world = GetWorld();
    board::BoardArrays& board = levelCreation_->Board();
    bool pending = false;
    if (world.Count<board::PendingBoosterData>() > 0) {
        for (const ecs::Entity cell : board.TileEntities) {
            if (world.Has<board::PendingBoosterData>(cell)) {
                pending = true;
                break;
            }
        }
    }
    spawners_->RemoveHoneyVasePtc();
    if (input_->Flags().IsCollectibleFalling()) {
        // The collectible's collection asks for another pass.
        return;
    }
    if (pending) {
        world.Add(world.Create(), board::ResolveBoostersData{});
        return;
    }
    if (input_->Flags().IsBoosterExploding() || input_->Flags().IsBoosterChainResolving()) {
        return;
    }
    if (!screen_->IsPlayingEndGameSequence() && !input_->IsDefaultBoosterData() &&
        board.Contains(input_->MatchIndex())) {
        const ecs::Entity end = board.TileEntities[static_cast<std::size_t>(input_->MatchIndex())];
        if (world.IsAlive(end)) {
            world.Add(end,
                      board::AddBoosterData{input_->MatchSize(), board::MoveDirection::Vertical});
            input_->SetDefaultBoosterData();
        }
    }
    world.Add(world.Create(), board::GravityFinishedEvent{});
}

}  // namespace cf::systems
