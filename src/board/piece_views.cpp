#include "board/piece_views.h"

#include <string>

#include "board/board_arrays.h"
#include "board/board_context.h"
#include "board/entity_binding.h"
#include "board/events.h"
#include "board/particle_pools.h"
#include "board/tile_utils.h"
#include "platform/audio/sound_player.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"

namespace cf::board {
namespace {

constexpr double kCollectDelay = 0.15;

// Objects without a sprite are passed over silently. Alpha is set to 1 each time, so earlier
// transparency is lost.
void SetColor(scene::Scene& scene, scene::ObjectId id, float grey) {
    if (scene::Sprite* sprite = scene.GetComponent<scene::Sprite>(id)) {
        sprite->color = {grey, grey, grey, 1.0f};
    }
}

}  // namespace

void LevelUpdate::OnEnable(scene::Scene& scene, scene::ObjectId self) {
    // A sprite on the object itself replaces the assigned renderer; without one, the assigned id
    // stays.
    if (scene.HasComponent<scene::Sprite>(self)) {
        spriteRenderer = self;
    }
}

// Without this a copied piece would keep the template's ids and change the template's label and
// sprite instead of its own.
void LevelUpdate::RemapObjects(const scene::ObjectRemap& remap) {
    number = remap(number);
    spriteRenderer = remap(spriteRenderer);
}

void LevelUpdate::UpdateNum(scene::Scene& scene, int num) const {
    if (scene::Label* label = scene.GetComponent<scene::Label>(number)) {
        label->text = std::to_string(num);
    } else {
        log::Error("LevelUpdate: no number label to show " + std::to_string(num) + " on");
    }
}

void LevelUpdate::UpdateSprite(scene::Scene& scene, int level) const {
    // Level 0 has no look of its own, so the last sprite stays and nothing is logged.
    if (level == 0) {
        return;
    }
    if (level < 0 || level > static_cast<int>(levelSprites.size())) {
        log::Error("LevelUpdate: no sprite for level " + std::to_string(level) + " (" +
                   std::to_string(levelSprites.size()) + " authored)");
        return;
    }
    if (scene::Sprite* sprite = scene.GetComponent<scene::Sprite>(spriteRenderer)) {
        // Levels count from 1 and the list from 0: with five waffle sprites, level 5 reads entry
        // 4, and level 6 was already turned away above.
        sprite->sprite = levelSprites[static_cast<std::size_t>(level - 1)];
    }
}

void Butterfly::RemapObjects(const scene::ObjectRemap& remap) {
    animatedPart = remap(animatedPart);
    for (scene::ObjectId& id : butterflySprites) {
        id = remap(id);
    }
}

void Butterfly::ShowState(scene::Scene& scene, scene::ObjectId self, int state) const {
    if (scene::Animator* animator = scene.GetComponent<scene::Animator>(self)) {
        animator->SetInteger("state", state);
    }
    // State 1 is climbing and 2 is flying; any other value shows the resting look.
    const std::string& look = state == 1   ? looks.climbing
                              : state == 2 ? looks.flying
                                           : looks.resting;
    for (scene::ObjectId id : butterflySprites) {
        if (scene::Sprite* sprite = scene.GetComponent<scene::Sprite>(id)) {
            sprite->sprite = look;
        }
    }
}

void SetPieceColor(scene::Scene& scene, scene::ObjectId piece, float grey) {
    SetColor(scene, piece, grey);
    // A butterfly's own sprite is hidden, so the tint must also reach the children of its animated
    // part to be seen.
    if (const Butterfly* butterfly = scene.GetComponent<Butterfly>(piece)) {
        for (scene::ObjectId child : scene.Children(butterfly->animatedPart)) {
            SetColor(scene, child, grey);
        }
    }
}

// True when each cell below in the column is a hole. Y grows downwards: with height 9 and Y 6,
// rows 7 and 8 must both be holes, while at Y 8 the loop doesn't run and the answer is true. An
// index outside tiles counts as not at the bottom.
bool Collectible::IsBottomPosition(TilePosition tilePos, int width, int height,
                                   std::span<const ecs::Entity> tiles, const ecs::World& world) {
    for (int y = tilePos.Y + 1; y < height; ++y) {
        const int index = tilePos.X + y * width;
        if (index < 0 || static_cast<std::size_t>(index) >= tiles.size() ||
            !world.Has<HoleSlotData>(tiles[static_cast<std::size_t>(index)])) {
            return false;
        }
    }
    return true;
}

void Collectible::OnTileFell(const BoardContext& context, BoardArrays& board,
                             scene::ObjectId self) {
    const ecs::Entity entity = EntityOf(context.scene, self);
    const TilePosition* position = context.world.TryGet<TilePosition>(entity);
    if (position == nullptr || !IsBottomPosition(*position, board.Width, board.Height,
                                                 board.TileEntities, context.world)) {
        return;
    }
    if (context.input != nullptr) {
        context.input->LockInput();
        context.input->SetCollectibleFalling(true);
    } else {
        log::Error("Collectible: " + scene::ToString(self) +
                   " landed with no input flags attached; input stays unlocked");
    }
    const scene::ObjectId effect = context.particlePools.GetCollectibleParticles2();
    context.scene.SetWorldPosition(effect, context.scene.WorldPosition(self));

    // Skipped if the collectible went back to its pool meanwhile (a restart).
    const std::uint32_t epoch = context.scene.DeactivationCount(self);
    const BoardContext* ctx = &context;
    BoardArrays* arrays = &board;
    context.sequencer.After(
        kCollectDelay,
        [ctx, arrays, self, epoch] {
            scene::Scene& scene = ctx->scene;
            if (!scene.IsAlive(self) || scene.DeactivationCount(self) != epoch) {
                return;
            }
            const TilePosition* at = ctx->world.TryGet<TilePosition>(EntityOf(scene, self));
            if (at == nullptr) {
                return;
            }
            const int index = arrays->Index(at->X, at->Y);
            if (!arrays->Contains(index) ||
                arrays->TileGos[static_cast<std::size_t>(index)] != self) {
                log::Error("Collectible: " + scene::ToString(self) + " is no longer in cell " +
                           std::to_string(index) + "; not collected");
                return;
            }
            RaiseResultEvents(ctx->world, ctx->eventLog,
                              TileUtils::DestroyTile(*ctx, *arrays, index, false, true));
            if (ctx->input != nullptr) {
                ctx->input->SetBoosterExploding(false);
            }
            const ecs::Entity request = ctx->world.Create();
            ctx->world.Add(request, ApplyGravityData{0, 0, MoveDirection::Horizontal});
            ctx->services.sound.PlaySoundFx("RescuedElement");
        },
        {.name = "collect collectible"});
}

}  // namespace cf::board
