#include "systems/powerup_resolution_system.h"

#include <algorithm>

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/events.h"
#include "board/tile_utils.h"
#include "board/tile_view.h"
#include "platform/audio/sound_player.h"
#include "platform/log/log.h"
#include "systems/game_screen_link.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"

namespace cf::systems {

void PowerupResolutionSystem::Initialize(LevelCreationSystem& levelCreation,
                                         PlayerInputSystem& input, GameScreenLink& screen) {
    levelCreationSystem = &levelCreation;
    inputSystem = &input;
    gameScreen = &screen;
}

// Gives the seconds left in a running countdown, or nothing when disabled or still waiting for a
// target. A wait of 1.0 with 0.4 elapsed gives 0.6, and the result never drops below zero.
std::optional<double> PowerupResolutionSystem::TimeToNextDue() const {
    if (!enabled || !startDelay) {
        return std::nullopt;
    }
    return std::max(0.0, static_cast<double>(Wait()) - delayTime);
}

bool PowerupResolutionSystem::CanCancel() const {
    return (isResolvingPowerup || HasRequest()) && !startDelay;
}

void PowerupResolutionSystem::Cancel() {
    if (query) {
        query(requests_);
        for (const ecs::Entity request : requests_) {
            GetWorld().Destroy(request);
        }
    }
    isResolvingPowerup = false;
    tilesToDestroy.clear();
}

void PowerupResolutionSystem::OnUpdate() {
    if (gameScreen == nullptr || !query) {
        log::Error(Name() + ": enabled before Initialize; powerup requests left alone");
        return;
    }
    query(requests_);
    for (const ecs::Entity request : requests_) {
        Commands().Destroy(request);
        inputSystem->Flags().LockInput();
        isResolvingPowerup = true;
    }
    if (!isResolvingPowerup) {
        return;
    }
    if (requests_.empty() && CanCancel() && PressBeganThisFrame() &&
        !levelCreationSystem->Covers(PointerWorld())) {
        // A tap beside the board is the player changing their mind.
        gameScreen->CancelArmedPowerup();
        return;
    }
    ResolvePowerup();
}

scene::Vec3 PowerupResolutionSystem::PointerWorld() const {
    const input::PointerState& pointer = gameScreen->Pointer();
    const render::Vec2 world = gameScreen->MainCamera().ScreenToWorld({pointer.x, pointer.y});
    return {world.x, world.y, 0.0f};
}

void PowerupResolutionSystem::ResolveAfterWait(std::string_view sound) {
    if (startDelay) {
        delayTime += DeltaTime();
        if (delayTime >= Wait()) {
            delayTime = 0.0f;
            ApplyDamage();
            if (!sound.empty()) {
                gameScreen->Services().sound.PlaySoundFx(sound);
            }
            startDelay = false;
        }
        return;
    }
    if (PressBeganThisFrame() && ChooseTarget()) {
        startDelay = true;
    }
}

void PowerupResolutionSystem::DamageArea() {
    ecs::World& world = GetWorld();
    board::BoardArrays& board = levelCreationSystem->Board();
    for (auto i = static_cast<std::ptrdiff_t>(tilesToDestroy.size()) - 1; i >= 0; --i) {
        const int cell = tilesToDestroy[static_cast<std::size_t>(i)];
        const ecs::Entity entity = board.TileEntities[static_cast<std::size_t>(cell)];
        if (!world.Has<board::BoosterData>(entity)) {
            continue;
        }
        world.Add<board::PendingBoosterData>(entity);
        if (!world.Has<board::TileLevel>(entity)) {
            tilesToDestroy.erase(tilesToDestroy.begin() + i);
        }
    }
    const board::BoardContext& context = gameScreen->Context();
    board::RaiseResultEvents(context.world, context.eventLog,
                             board::TileUtils::DestroyTiles(context, board, tilesToDestroy, true));
    tilesToDestroy.clear();
    OnResolvedPowerup();
}

// Ends the run by asking for gravity and hiding the overlay. It does not lift the input lock taken
// in OnUpdate.
void PowerupResolutionSystem::OnResolvedPowerup() {
    ecs::World& world = GetWorld();
    const ecs::Entity request = world.Create();
    world.Add(request, board::ApplyGravityData{0, 0, board::MoveDirection::Vertical});
    isResolvingPowerup = false;
    gameScreen->DisablePowerupOverlay();
}

bool PowerupResolutionSystem::PressBeganThisFrame() const {
    return gameScreen->Pointer().wentDown;
}

scene::ObjectId PowerupResolutionSystem::HitUnderPointer(std::string_view layer) const {
    return gameScreen->Context().scene.OverlapPoint(PointerWorld(), layer);
}

scene::ObjectId PowerupResolutionSystem::TapTest(std::string_view layer) const {
    return PressBeganThisFrame() ? HitUnderPointer(layer) : scene::kNullObject;
}

// An object on the tile layer without a Tile component counts as a miss.
scene::ObjectId PowerupResolutionSystem::TappedTile() const {
    const scene::ObjectId hit = TapTest(TileLayer);
    return !hit.IsNull() && gameScreen->Context().scene.HasComponent<board::Tile>(hit)
               ? hit
               : scene::kNullObject;
}

// Returns -1 for a piece whose entity has no TilePosition or lies outside the board, so check the
// result before indexing with it.
int PowerupResolutionSystem::CellOf(scene::ObjectId piece) const {
    const ecs::Entity entity = board::EntityOf(gameScreen->Context().scene, piece);
    const auto* position = GetWorld().TryGet<board::TilePosition>(entity);
    if (position == nullptr) {
        return -1;
    }
    const board::BoardArrays& board = levelCreationSystem->Board();
    return board.Contains(position->X, position->Y) ? board.Index(position->X, position->Y) : -1;
}

std::optional<PowerupResolutionSystem::TappedCell> PowerupResolutionSystem::TapCellForArea() {
    const scene::ObjectId hit = TappedTile();
    if (hit.IsNull()) {
        return std::nullopt;
    }
    const int cell = CellOf(hit);
    if (cell < 0) {
        return std::nullopt;
    }
    const board::BoardArrays& board = levelCreationSystem->Board();
    tilesToDestroy.clear();
    return TappedCell{hit, board.X(cell), board.Y(cell)};
}

void PowerupResolutionSystem::PlaceEffect(scene::ObjectId effect, scene::Vec3 at) const {
    gameScreen->Context().scene.SetWorldPosition(effect, at);
}

// Prefers the object's own position while it is alive and falls back to the cell's, so cell must
// be a valid index whenever the object may be gone.
scene::Vec3 PowerupResolutionSystem::PositionOf(scene::ObjectId object, int cell) const {
    if (!object.IsNull() && gameScreen->Context().scene.IsAlive(object)) {
        return gameScreen->Context().scene.WorldPosition(object);
    }
    return levelCreationSystem->Board().TilePositions[static_cast<std::size_t>(cell)];
}

}  // namespace cf::systems
