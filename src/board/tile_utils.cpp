#include "board/tile_utils.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/events.h"
#include "board/particle_pools.h"
#include "board/piece_views.h"
#include "board/result_event_log.h"
#include "board/tile_pools.h"
#include "board/tile_utils_internal.h"
#include "platform/audio/sound_player.h"
#include "platform/log/log.h"
#include "platform/scene/object_pool.h"

namespace cf::board {
namespace {

using detail::Cell;
using detail::PlaceEffect;

// Decides which event and effect DestroyTile gives a finished piece.
enum class PieceKind { Tile, Basket, TimeBomb, Butterfly };

// Baskets and time bombs both carry a TileLevel, so the entity alone does not separate them; the
// type on the object's LevelUpdate does. Butterflies are recognised first, by their own data,
// whether or not they have a counter.
PieceKind KindOf(const BoardContext& context, ecs::Entity entity, scene::ObjectId object) {
    if (context.world.Has<ButterflyData>(entity)) {
        return PieceKind::Butterfly;
    }
    if (context.world.Has<TileLevel>(entity)) {
        const LevelUpdate* counter = context.scene.GetComponent<LevelUpdate>(object);
        if (counter != nullptr && counter->type == TileType::Basket) {
            return PieceKind::Basket;
        }
        if (counter != nullptr && counter->type == TileType::TimeBomb) {
            return PieceKind::TimeBomb;
        }
        log::Error("TileUtils: " + scene::ToString(object) + " \"" + context.scene.Name(object) +
                   "\" has a counter but no Basket or TimeBomb LevelUpdate; taken as a tile");
    }
    return PieceKind::Tile;
}

// Ice loses a layer; the returned level is what the cover shows now.
int LowerIce(const BoardContext& context, scene::ObjectId cover) {
    Ice* ice = context.scene.GetComponent<Ice>(cover);
    if (ice == nullptr) {
        log::Error("TileUtils: ice cover " + scene::ToString(cover) + " has no Ice view");
        // Both callers read 0 as the last layer gone, so a cover without its view is still
        // removed.
        return 0;
    }
    ice->SubtractLevel();
    // Going from level 2 to 1 shows levelSprites[0]. At 0 the sprite stays as it was, which does
    // not matter as the cover is about to go.
    if (const LevelUpdate* counter = context.scene.GetComponent<LevelUpdate>(cover)) {
        counter->UpdateSprite(context.scene, ice->GetLevel());
    }
    return ice->GetLevel();
}

// GetNeighbours without the heap: a chain asks for every one of its cells.
struct Neighbours {
    std::array<int, 4> cells{};
    std::size_t count = 0;

    void AddIfPiece(int index, std::span<const ecs::Entity> tileEntities) {
        if (index >= 0 && Cell(index) < tileEntities.size() &&
            !tileEntities[Cell(index)].IsNull()) {
            cells[count++] = index;
        }
    }
    std::span<const int> Cells() const { return {cells.data(), count}; }
};

Neighbours NeighbourCells(int index, std::span<const ecs::Entity> tileEntities, int width,
                          int height) {
    Neighbours neighbours;
    const int x = index % width;
    const int y = index / width;
    if (y - 1 >= 0) {
        neighbours.AddIfPiece(index - width, tileEntities);
    }
    if (y + 1 < height) {
        neighbours.AddIfPiece(index + width, tileEntities);
    }
    if (x - 1 >= 0) {
        neighbours.AddIfPiece(index - 1, tileEntities);
    }
    if (x + 1 < width) {
        neighbours.AddIfPiece(index + 1, tileEntities);
    }
    return neighbours;
}

}  // namespace

std::vector<int> TileUtils::GetNeighbours(int index, std::span<const ecs::Entity> tileEntities,
                                          int width, int height) {
    const Neighbours neighbours = NeighbourCells(index, tileEntities, width, height);
    return {neighbours.Cells().begin(), neighbours.Cells().end()};
}

void TileUtils::AddNeighbour(int index, std::span<const ecs::Entity> tileEntities,
                             std::vector<int>& list) {
    // Cells with a null entity are left out, so callers get occupied neighbours only. The size
    // test covers a span shorter than width times height.
    if (index >= 0 && Cell(index) < tileEntities.size() && !tileEntities[Cell(index)].IsNull()) {
        list.push_back(index);
    }
}

ResultEvents TileUtils::DestroyTiles(const BoardContext& context, BoardArrays& board,
                                     std::span<const int> cells, bool special,
                                     std::span<const int> boosterCells,
                                     std::span<const int> chainCells, int chainBudget) {
    for (std::span<const int> list : {cells, boosterCells, chainCells}) {
        for (int index : list) {
            board.RequireCell(index, "TileUtils::DestroyTiles");
        }
    }
    ecs::World& world = context.world;
    ResultEvents events;
    events.reserve(cells.size());
    const auto keep = [&events](ResultEvents more) {
        events.insert(events.end(), more.begin(), more.end());
    };
    std::vector<int> blockers;
    if (!special) {
        for (int index : boosterCells) {
            const Neighbours neighbours =
                NeighbourCells(index, board.TileEntities, board.Width, board.Height);
            AddDestroyBlocker(context, board, index, neighbours.Cells(), blockers);
        }
        GetInBasket(context, board, chainCells, chainBudget);
    }
    for (int index : cells) {
        const ecs::Entity entity = board.TileEntities[Cell(index)];
        if (!special) {
            const Neighbours neighbours =
                NeighbourCells(index, board.TileEntities, board.Width, board.Height);
            AddDestroyBlocker(context, board, index, neighbours.Cells(), blockers);
        } else if (world.Has<BlockerData>(entity) && !world.Has<TileData>(entity)) {
            blockers.push_back(index);
        }
        if (world.Has<TileData>(entity) || world.Has<CollectibleData>(entity)) {
            // Each effect cell lowers a counter by one; the chain's cells share its budget.
            int effectBudget = 1;
            DestroyTileInto(context, board, index, special, false,
                            special ? effectBudget : chainBudget, events);
        }
    }
    for (int index : blockers) {
        keep(DestroyBlocker(context, board, index));
    }
    context.services.sound.PlaySoundFx("ClearElement");
    return events;
}

void TileUtils::AddDestroyBlocker(const BoardContext& context, const BoardArrays& board, int index,
                                  std::span<const int> neighbours, std::vector<int>& blockers) {
    board.RequireCell(index, "TileUtils::AddDestroyBlocker");
    const Slot* cover = context.scene.GetComponent<Slot>(board.Slots[Cell(index)]);
    // A root on the matched cell shields the neighbouring blockers from this match.
    if (cover != nullptr && cover->Type == SlotType::Root) {
        return;
    }
    for (int neighbour : neighbours) {
        board.RequireCell(neighbour, "TileUtils::AddDestroyBlocker");
        const BlockerData* blocker =
            context.world.TryGet<BlockerData>(board.TileEntities[Cell(neighbour)]);
        // Stone does not react to matches beside it; a special hit on its own cell is what reaches
        // it through DestroyTiles.
        if (blocker == nullptr || blocker->Type == BlockerType::None ||
            blocker->Type == BlockerType::Stone) {
            continue;
        }
        if (std::find(blockers.begin(), blockers.end(), neighbour) == blockers.end()) {
            blockers.push_back(neighbour);
        }
    }
}

ResultEvents TileUtils::DestroyTile(const BoardContext& context, BoardArrays& board, int index,
                                    bool special, bool destroyCollectibles, int& budget) {
    ResultEvents events;
    DestroyTileInto(context, board, index, special, destroyCollectibles, budget, events);
    return events;
}

void TileUtils::DestroyTileInto(const BoardContext& context, BoardArrays& board, int index,
                                bool special, bool destroyCollectibles, int& budget,
                                ResultEvents& events) {
    board.RequireCell(index, "TileUtils::DestroyTile");
    ecs::World& world = context.world;
    scene::Scene& scene = context.scene;
    const ecs::Entity entity = board.TileEntities[Cell(index)];
    const scene::ObjectId object = board.TileGos[Cell(index)];
    if (object.IsNull()) {
        return;
    }
    const scene::Vec3 position = scene.WorldPosition(object);

    const scene::ObjectId cover = board.Slots[Cell(index)];
    if (const Slot* slot = scene.GetComponent<Slot>(cover)) {
        const SlotType type = slot->Type;
        const int level = type == SlotType::Ice ? LowerIce(context, cover) : 0;
        if (type != SlotType::Ice || level <= 0) {
            if (type == SlotType::Root) {
                RootToPlot(context, board, index);
            } else {
                scene::ReturnToPool(scene, cover);
                board.Slots[Cell(index)] = scene::kNullObject;
                events.push_back(SlotDestroyedEvent{type, index});
            }
        }
        PlaceEffect(scene, context.particlePools.GetSlotParticles(type, std::max(level, 0)),
                    position);
        PlaySlotSoundFx(context.services.sound, type);
        if (type == SlotType::Ice) {
            return;
        }
    }

    if (const TileData* tile = world.TryGet<TileData>(entity)) {
        const ColorTileType color = tile->Type;
        if (TileLevel* counter = world.TryGet<TileLevel>(entity); counter && counter->level > 0) {
            int left = counter->level - budget;
            if (left < 0) {
                if (!special) {
                    budget = -left;
                }
                left = 0;
            } else if (!special) {
                budget = 0;
            }
            if (const LevelUpdate* view = scene.GetComponent<LevelUpdate>(object)) {
                view->UpdateNum(scene, left);
            }
            counter->level = left;
            if (left > 0) {
                return;
            }
        }
        const PieceKind kind = KindOf(context, entity, object);
        if (world.Has<TimeBombData>(entity)) {
            if (!world.Has<BoosterData>(entity)) {
                world.Add(entity, BoosterData{BoosterType::Bomb});
                world.Add(entity, PendingBoosterData{});
            }
            return;
        }
        if (world.Has<TileLevel>(entity) && world.Has<BoosterData>(entity)) {
            return;
        }
        switch (kind) {
            case PieceKind::Tile:
                events.push_back(TileDestroyedEvent{color, special, index});
                PlaceEffect(scene, context.particlePools.colorTilePools.Get(color), position);
                break;
            case PieceKind::Basket:
                events.push_back(BasketDestroyEvent{color, index});
                PlaceEffect(scene, context.particlePools.basketPools.Get(color), position);
                PlayBasketSoundFx(context.services.sound);
                break;
            case PieceKind::TimeBomb:
                events.push_back(TimeBombDestroyEvent{color, index});
                PlaceEffect(scene, context.particlePools.timeBombPools.Get(color), position);
                break;
            case PieceKind::Butterfly:
                events.push_back(ButterflyDestroyedEvent{color, index});
                break;
        }
    } else if (const CollectibleData* collectible = world.TryGet<CollectibleData>(entity)) {
        if (!destroyCollectibles) {
            return;
        }
        const CollectibleType type = collectible->Type;
        events.push_back(CollectibleCollectedEvent{type, index});
        PlaceEffect(scene, context.particlePools.collectiblePools.Get(type), position);
    }

    scene::ReturnToPool(scene, object);
    board.TileEntities[Cell(index)] = ecs::Entity{};
    board.TileGos[Cell(index)] = scene::kNullObject;
}

ResultEvents TileUtils::DestroyBlocker(const BoardContext& context, BoardArrays& board, int index) {
    board.RequireCell(index, "TileUtils::DestroyBlocker");
    ResultEvents events;
    ecs::World& world = context.world;
    scene::Scene& scene = context.scene;
    const ecs::Entity entity = board.TileEntities[Cell(index)];
    const scene::ObjectId object = board.TileGos[Cell(index)];
    if (object.IsNull()) {
        return events;
    }
    const BlockerData* blocker = world.TryGet<BlockerData>(entity);
    if (blocker == nullptr) {
        log::Error("TileUtils::DestroyBlocker: cell " + std::to_string(index) +
                   " holds no blocker; nothing hit");
        return events;
    }
    const BlockerType type = blocker->Type;
    bool survived = false;
    int level = 0;
    if (TileLevel* counter = world.TryGet<TileLevel>(entity)) {
        const int left = counter->level - 1;
        if (left > 0) {
            if (const LevelUpdate* view = scene.GetComponent<LevelUpdate>(object)) {
                view->UpdateSprite(scene, left);
            }
            counter->level = left;
            survived = true;
            level = left;
        }
    }
    const scene::ObjectId effect = context.particlePools.GetBlockerParticles(type, level);
    PlaceEffect(scene, effect, scene.WorldPosition(object));
    if (!survived) {
        events.push_back(BlockerDestroyedEvent{type, index});
        if (type == BlockerType::HoneyVase) {
            ReplaceToSpawner(context, board, index, effect);
        } else {
            scene::ReturnToPool(scene, object);
            board.TileEntities[Cell(index)] = ecs::Entity{};
            board.TileGos[Cell(index)] = scene::kNullObject;
        }
    }
    PlayBlockerSoundFx(context.services.sound, type);
    return events;
}

ResultEvents TileUtils::DestroySlot(const BoardContext& context, BoardArrays& board,
                                    scene::ObjectId slot) {
    ResultEvents events;
    const auto found = std::find(board.Slots.begin(), board.Slots.end(), slot);
    if (slot.IsNull() || found == board.Slots.end()) {
        return events;
    }
    const int index = static_cast<int>(found - board.Slots.begin());
    scene::Scene& scene = context.scene;
    const Slot* view = scene.GetComponent<Slot>(slot);
    if (view == nullptr) {
        log::Error("TileUtils::DestroySlot: cover " + scene::ToString(slot) + " has no Slot view");
        return events;
    }
    const SlotType type = view->Type;
    const scene::Vec3 position = scene.WorldPosition(slot);
    int level = 0;
    if (type == SlotType::Ice) {
        level = LowerIce(context, slot);
        if (level > 0) {
            PlaceEffect(scene, context.particlePools.GetSlotParticles(type, level), position);
            PlaySlotSoundFx(context.services.sound, type);
            return events;
        }
    }
    if (type == SlotType::Root) {
        RootToPlot(context, board, index);
    } else {
        events.push_back(SlotDestroyedEvent{type, index});
        scene::ReturnToPool(scene, slot);
        board.Slots[Cell(index)] = scene::kNullObject;
    }
    PlaceEffect(scene, context.particlePools.GetSlotParticles(type, std::max(level, 0)), position);
    PlaySlotSoundFx(context.services.sound, type);
    return events;
}

void TileUtils::RootToPlot(const BoardContext& context, BoardArrays& board, int index) {
    board.RequireCell(index, "TileUtils::RootToPlot");
    if (const scene::ObjectId root = board.Slots[Cell(index)]; !root.IsNull()) {
        scene::ReturnToPool(context.scene, root);
    }
    const scene::ObjectId plot = context.tilePools.slotPools.Get(SlotType::Plot);
    context.scene.SetWorldPosition(plot, board.TilePositions[Cell(index)]);
    board.Slots[Cell(index)] = plot;
    const ecs::Entity entity = board.TileEntities[Cell(index)];
    if (context.world.IsAlive(entity)) {
        context.world.Remove<UnmovableData>(entity);
    }
}

void TileUtils::PlaySlotSoundFx(audio::SoundPlayer& sound, SlotType type) {
    switch (type) {
        case SlotType::Jelly:
            sound.PlaySoundFx("Jelly");
            break;
        case SlotType::Ice:
            sound.PlaySoundFx("BreakIce");
            break;
        case SlotType::Normal:
        case SlotType::Plot:
        case SlotType::Root:
            break;
    }
}

void TileUtils::PlayBasketSoundFx(audio::SoundPlayer& sound) {
    sound.PlaySoundFx("ClearBasket");
}

void TileUtils::PlayBlockerSoundFx(audio::SoundPlayer& sound, BlockerType type) {
    switch (type) {
        case BlockerType::Stone:
            sound.PlaySoundFx("Stone");
            break;
        case BlockerType::ChocolateCube:
            sound.PlaySoundFx("Wood");
            break;
        case BlockerType::Waffle:
            sound.PlaySoundFx("BreakWaffle");
            break;
        case BlockerType::Spawner:
            sound.PlaySoundFx("SpawnCake");
            break;
        case BlockerType::None:
        case BlockerType::Grass:
        case BlockerType::HoneyVase:
            break;
    }
}

}  // namespace cf::board
