#include "systems/player_input_system.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/entity_binding.h"
#include "board/events.h"
#include "board/gameplay_constants.h"
#include "board/piece_views.h"
#include "board/tile_pools.h"
#include "board/tile_utils.h"
#include "board/tile_view.h"
#include "platform/audio/sound_player.h"
#include "platform/scene/components.h"
#include "systems/animate_gravity_system.h"
#include "systems/game_screen_link.h"
#include "systems/level_creation_system.h"

namespace cf::systems {
namespace {

constexpr float kDimmed = 0.6f;
constexpr float kLit = 1.0f;

void Trigger(scene::Scene& scene, scene::ObjectId object, std::string_view name) {
    if (auto* animator = scene.GetComponent<scene::Animator>(object)) {
        animator->SetTrigger(name);
    }
}

}  // namespace

void PlayerInputSystem::OnCreate() {
    UpdateAfter<AnimateGravitySystem>();
    selectedTiles.reserve(8);
}

void PlayerInputSystem::Initialize(GameScreenLink& screen, LevelCreationSystem& levelCreation) {
    screen_ = &screen;
    levelCreation_ = &levelCreation;
    flags_->UnlockInput();
    isDraggingInput = false;
}

void PlayerInputSystem::OnUpdate() {
    if (flags_->IsInputLocked() || screen_->HasOpenPopup() || screen_->IsPlayingEndGameSequence()) {
        return;
    }
    if (isDraggingInput) {
        OnMouseDrag();
    }
    const input::PointerState& pointer = screen_->Pointer();
    if (pointer.wentDown) {
        OnMouseDown();
    } else if (pointer.wentUp) {
        OnMouseUp();
    }
}

scene::ObjectId PlayerInputSystem::TileUnderPointer() const {
    const input::PointerState& pointer = screen_->Pointer();
    const render::Vec2 world = screen_->MainCamera().ScreenToWorld({pointer.x, pointer.y});
    const scene::Scene& scene = screen_->Context().scene;
    const scene::ObjectId hit = scene.OverlapPoint({world.x, world.y, 0.0f}, "Tile");
    // The "Tile" filter of the hit test is not enough: callers fetch board::Tile and use it
    // without a null check, so an object lacking it counts as no hit.
    if (hit.IsNull() || !scene.HasComponent<board::Tile>(hit)) {
        return scene::kNullObject;
    }
    return hit;
}

std::optional<board::TilePosition> PlayerInputSystem::PositionOf(scene::ObjectId tile) const {
    const board::BoardContext& context = screen_->Context();
    const auto* position =
        context.world.TryGet<board::TilePosition>(board::EntityOf(context.scene, tile));
    if (position == nullptr) {
        return std::nullopt;
    }
    return *position;
}

void PlayerInputSystem::OnMouseDown() {
    const scene::ObjectId tile = TileUnderPointer();
    if (tile.IsNull() || !selectedTiles.empty()) {
        return;
    }
    const board::BoardContext& context = screen_->Context();
    const ecs::Entity entity = board::EntityOf(context.scene, tile);
    const auto* data = context.world.TryGet<board::TileData>(entity);
    if (data == nullptr) {
        return;
    }
    HighLightTile(entity, true);
    selectedType = data->Type;
    selectedTiles.push_back(tile);
    isDraggingInput = true;
    line_.Start(context.scene.WorldPosition(tile));
    Trigger(context.scene, tile, "Pressed");
    context.scene.GetComponent<board::Tile>(tile)->IdleBooster(context.scene, true);
    screen_->Services().sound.PlaySoundFx("Connect");
}

void PlayerInputSystem::OnMouseDrag() {
    const scene::ObjectId tile = TileUnderPointer();
    if (tile.IsNull() || selectedTiles.empty()) {
        return;
    }
    const board::BoardContext& context = screen_->Context();
    const auto* data = context.world.TryGet<board::TileData>(board::EntityOf(context.scene, tile));
    if (data == nullptr || data->Type != selectedType || !IsNeighbour(tile)) {
        return;
    }

    if (std::find(selectedTiles.begin(), selectedTiles.end(), tile) != selectedTiles.end()) {
        if (selectedTiles.size() < 2) {
            return;
        }
        if (tile == selectedTiles[selectedTiles.size() - 2]) {
            SetIdle(selectedTiles.back());
            selectedTiles.pop_back();
            line_.TakeBack(context.scene, context.scene.WorldPosition(selectedTiles.back()));
        }
        HintBooster(selectedTiles.back(), static_cast<int>(selectedTiles.size()));
        return;
    }

    Trigger(context.scene, tile, "Pressed");
    context.scene.GetComponent<board::Tile>(tile)->IdleBooster(context.scene, true);
    line_.Extend(context.scene, screen_->SelectionLine(), context.tilePools.Root(),
                 context.scene.WorldPosition(tile));
    const scene::ObjectId previous = selectedTiles.back();
    selectedTiles.push_back(tile);
    const auto from = PositionOf(previous);
    const auto to = PositionOf(tile);
    if (from && to) {
        lastMoveDirection = StepDirection(*from, *to);
    }
    HintBooster(tile, static_cast<int>(selectedTiles.size()));
    screen_->Services().sound.PlaySoundFx("Connect");
}

void PlayerInputSystem::OnMouseUp() {
    isDraggingInput = false;
    if (!selectedTiles.empty()) {
        HighLightTile(board::EntityOf(screen_->Context().scene, selectedTiles.front()), false);
    }
    if (static_cast<int>(selectedTiles.size()) >=
        board::GameplayConstants::NumTilesNeededForMatch) {
        DestroyChain();
    }
    scene::Scene& scene = screen_->Context().scene;
    for (const scene::ObjectId tile : selectedTiles) {
        if (scene.ActiveInHierarchy(tile)) {
            SetIdle(tile);
        }
    }
    UnHintBooster();
    selectedTiles.clear();
    line_.Clear(scene);
}

void PlayerInputSystem::DestroyChain() {
    const board::BoardContext& context = screen_->Context();
    ecs::World& world = context.world;
    board::BoardArrays& board = levelCreation_->Board();
    const int length = static_cast<int>(selectedTiles.size());

    flags_->LockInput();
    // The chain's tiles its baskets and time bombs may absorb: all but its counter pieces.
    int budget = length;
    std::vector<int>& toDestroy = chain_.toDestroy;
    std::vector<int>& boosterCells = chain_.boosterCells;
    std::vector<int>& chainCells = chain_.chainCells;
    std::vector<ecs::Entity>& chainEntities = chain_.entities;
    toDestroy.clear();
    boosterCells.clear();
    chainCells.clear();
    chainEntities.clear();
    int endCell = 0;
    for (const scene::ObjectId tile : selectedTiles) {
        const ecs::Entity entity = board::EntityOf(context.scene, tile);
        const board::TilePosition position = world.Get<board::TilePosition>(entity);
        const int cell = board.Index(position.X, position.Y);
        const bool hasLevel = world.Has<board::TileLevel>(entity);
        if (world.Has<board::BoosterData>(entity)) {
            world.Add<board::PendingBoosterData>(entity);
            boosterCells.push_back(cell);
            PendingBoosterTiles.push_back(entity);
            if (hasLevel) {
                toDestroy.push_back(cell);
            }
        } else {
            toDestroy.push_back(cell);
        }
        chainCells.push_back(cell);
        if (hasLevel) {
            --budget;
        }
        chainEntities.push_back(entity);
        endCell = cell;
    }

    board::RaiseResultEvents(context.world, context.eventLog,
                             board::TileUtils::DestroyTiles(context, board, toDestroy, false,
                                                            boosterCells, chainCells, budget));

    for (const ecs::Entity entity : chainEntities) {
        if (world.Has<board::BoosterData>(entity)) {
            flags_->SetBoosterExploding(true);
        }
    }
    matchIndex = endCell;
    matchSize = length;

    const ecs::Entity gravity = world.Create();
    world.Add(gravity, board::ApplyGravityData{length, endCell, lastMoveDirection});
    world.Add(world.Create(), board::MatchHappenedEvent{});
}

void PlayerInputSystem::SetIdle(scene::ObjectId tile) {
    scene::Scene& scene = screen_->Context().scene;
    Trigger(scene, tile, "Idle");
    if (const auto* view = scene.GetComponent<board::Tile>(tile)) {
        view->IdleBooster(scene, false);
    }
}

// One method dims and restores: both passes pick the pieces whose type differs from the given
// entity's, or that have no TileData, and only the grey value changes. For an entity without
// TileData nothing is recoloured.
void PlayerInputSystem::HighLightTile(ecs::Entity entity, bool on) {
    const board::BoardContext& context = screen_->Context();
    const auto* chosen = context.world.TryGet<board::TileData>(entity);
    if (chosen == nullptr) {
        return;
    }
    const float grey = on ? kDimmed : kLit;
    // Counted once, so boards without holes skip the check for each cell. Hole markers must be
    // passed over because they have no object to colour.
    const bool holes = context.world.Count<board::HoleSlotData>() > 0;
    for (const ecs::Entity cell : levelCreation_->Board().TileEntities) {
        if (cell.IsNull() || (holes && context.world.Has<board::HoleSlotData>(cell))) {
            continue;
        }
        const auto* data = context.world.TryGet<board::TileData>(cell);
        if (data == nullptr || data->Type != chosen->Type) {
            board::SetPieceColor(context.scene, board::ObjectOf(context.world, cell), grey);
        }
    }
}

std::optional<board::BoosterType> PlayerInputSystem::HintFor(int count) {
    if (count < 5) {
        return std::nullopt;
    }
    switch (count) {
        case 5:
            return board::BoosterType::DiagonalLeft;
        case 6:
            return board::BoosterType::Horizontal;
        case 7:
            return board::BoosterType::Cross;
        case 8:
        case 9:
            return board::BoosterType::X;
        // Counts below 5 have already returned, so this covers 10 and up.
        default:
            return board::BoosterType::Star;
    }
}

void PlayerInputSystem::HintBooster(scene::ObjectId tile, int count) {
    scene::Scene& scene = screen_->Context().scene;
    // The old hint goes first, even when the new count earns none, so at most one tile shows a
    // hint and stepping back from 5 tiles to 4 removes it.
    UnHintBooster();
    const auto hint = HintFor(count);
    if (!hint) {
        return;
    }
    if (const auto* view = scene.GetComponent<board::Tile>(tile)) {
        view->AddHintBooster(scene, *hint);
        previousBooster = tile;
    }
}

void PlayerInputSystem::UnHintBooster() {
    scene::Scene& scene = screen_->Context().scene;
    // A hinted tile that went back to its pool meanwhile has been reset already.
    if (!previousBooster.IsNull() && scene.ActiveInHierarchy(previousBooster)) {
        if (const auto* view = scene.GetComponent<board::Tile>(previousBooster)) {
            view->RemoveHintBooster(scene);
        }
    }
    previousBooster = scene::kNullObject;
}

bool PlayerInputSystem::IsNeighbour(board::TilePosition a, board::TilePosition b) {
    // Diagonals count, and so does the cell itself: from (2, 3), both (3, 4) and (2, 3) pass while
    // (4, 3) fails. OnMouseDrag relies on the latter to recognise the pointer resting on the
    // chain's end.
    return std::abs(a.X - b.X) <= 1 && std::abs(a.Y - b.Y) <= 1;
}

bool PlayerInputSystem::IsNeighbour(scene::ObjectId a, scene::ObjectId b) const {
    const auto first = PositionOf(a);
    const auto second = PositionOf(b);
    // A tile without a board position is nobody's neighbour, so it cannot be joined to a chain.
    return first && second && IsNeighbour(*first, *second);
}

bool PlayerInputSystem::IsNeighbour(scene::ObjectId tile) const {
    return !selectedTiles.empty() && IsNeighbour(selectedTiles.back(), tile);
}

int PlayerInputSystem::GetX(scene::ObjectId tile) const {
    const auto position = PositionOf(tile);
    // The 0 for a missing position is also a valid column; use PositionOf where the difference
    // matters.
    return position ? position->X : 0;
}

int PlayerInputSystem::GetY(scene::ObjectId tile) const {
    const auto position = PositionOf(tile);
    return position ? position->Y : 0;
}

board::MoveDirection PlayerInputSystem::StepDirection(board::TilePosition p,
                                                      board::TilePosition t) {
    if (p.X == t.X) {
        return board::MoveDirection::Vertical;
    }
    if (p.Y == t.Y) {
        return board::MoveDirection::Horizontal;
    }
    return p.X < t.X ? board::MoveDirection::DiagonalLeft : board::MoveDirection::DiagonalRight;
}

}  // namespace cf::systems
