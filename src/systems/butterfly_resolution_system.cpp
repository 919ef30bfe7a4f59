#include "systems/butterfly_resolution_system.h"

#include <algorithm>

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/events.h"
#include "board/gameplay_constants.h"
#include "board/particle_pools.h"
#include "board/piece_views.h"
#include "board/tile_pools.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/object_pool.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "systems/check_win_condition_system.h"
#include "systems/game_screen_link.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/plot_resolution_system.h"
#include "systems/spawner_resolution_system.h"

namespace cf::systems {

namespace {

// Shared by the climb and the delay after an escape, so both take equally long.
constexpr float kMoveSeconds = board::GameplayConstants::ButterflyMoving;

scene::Vec3 ToVec(const board::Translation& t) {
    return {t.x, t.y, t.z};
}

}  // namespace

void ButterflyResolutionSystem::OnCreate() {
    RunWhenMatches<ecs::With<board::ResolveButterflyEvent>>();
    UpdateAfter<CheckWinConditionSystem>();
    UpdateAfter<SpawnerResolutionSystem>();
    UpdateAfter<PlotResolutionSystem>();
}

void ButterflyResolutionSystem::Initialize(LevelCreationSystem& levelCreation,
                                           PlayerInputSystem& input, GameScreenLink& screen) {
    levelCreation_ = &levelCreation;
    input_ = &input;
    screen_ = &screen;
    listButterflies.clear();
}

// Rebuilds the list from the board in ascending cell order, which is row by row from the top.
// OnUpdate relies on this order when it moves the butterflies.
int ButterflyResolutionSystem::SetButterflyList() {
    listButterflies.clear();
    const board::BoardArrays& board = levelCreation_->Board();
    for (int i = 0; i < board.CellCount(); ++i) {
        if (GetWorld().Has<board::ButterflyData>(board.TileEntities[static_cast<std::size_t>(i)])) {
            listButterflies.push_back(i);
        }
    }
    return GetButterfly();
}

bool ButterflyResolutionSystem::IsTopPosition(int cell) const {
    const board::BoardArrays& board = levelCreation_->Board();
    // Subtracting Width goes up one row in the same column. With Width 7, cell 16 checks 9 and 2
    // and stops at -5. A cell in row 0 has nothing to check and counts as top.
    for (int above = cell - board.Width; above >= 0; above -= board.Width) {
        if (!GetWorld().Has<board::HoleSlotData>(
                board.TileEntities[static_cast<std::size_t>(above)])) {
            return false;
        }
    }
    return true;
}

void ButterflyResolutionSystem::CheckTopPosition() {
    SetButterflyList();
    for (int cell : listButterflies) {
        if (IsTopPosition(cell)) {
            input_->Flags().SetButterflyTopMoving(true);
            return;
        }
    }
}

// Gives a pointer into the level's own goals, or null when there is no level or no butterfly goal,
// so callers must test it.
board::LevelGoalData* ButterflyResolutionSystem::ButterflyGoal() const {
    board::LevelData* level = screen_->GetTilePools().Level();
    if (level == nullptr) {
        return nullptr;
    }
    for (board::LevelGoalData& goal : level->Goals) {
        if (goal.Type == board::GoalType::CollectButterfly) {
            return &goal;
        }
    }
    return nullptr;
}

void ButterflyResolutionSystem::OnUpdate() {
    if (screen_ == nullptr) {
        log::Error("ButterflyResolutionSystem was enabled before Initialize; switching it off");
        enabled = false;
        return;
    }
    ecs::World& world = GetWorld();
    // Gathered before the loop, because filling the bottom row adds components to the world
    // directly.
    const std::vector<ecs::Entity> requests =
        world.Query<ecs::With<board::ResolveButterflyEvent>>().Collect();
    for (const ecs::Entity request : requests) {
        Commands().Destroy(request);
        SetButterflyList();
        // The cells as they were before any move. A climb goes to a lower index than the one being
        // handled, so no butterfly is met again in its new cell. One right below another finds a
        // plain tile there once the upper one has climbed.
        const std::vector<int> butterflies = listButterflies;
        bool escaped = false;
        for (const int cell : butterflies) {
            // Resolve stands on the left so that it runs for every cell. The other way round, ||
            // would skip the remaining butterflies after the first escape.
            escaped = Resolve(cell) || escaped;
        }
        const board::LevelGoalData* goal = ButterflyGoal();
        // A level with butterflies but no butterfly goal never brings new ones.
        if (SetButterflyList() <= 1 && !escaped && goal != nullptr && goal->Total > 0) {
            // Not done after an escape, whose delayed callback brings a replacement of its own;
            // both together would add two.
            FillButerflyBottom(true);
        }
    }
}

// True means an escape. A climb and a blocked butterfly both give false.
bool ButterflyResolutionSystem::Resolve(int cell) {
    if (IsTopPosition(cell)) {
        Escape(cell);
        return true;
    }
    if (const std::optional<int> target = ClimbTarget(cell)) {
        Climb(cell, *target);
    }
    return false;
}

std::optional<int> ButterflyResolutionSystem::ClimbTarget(int cell) const {
    const board::BoardArrays& board = levelCreation_->Board();
    // Holes are passed over, and the first other cell decides: if it cannot be swapped, nothing
    // beyond it is tried. With Width 7, a butterfly at 23 below a hole at 16 aims for 9.
    for (int above = cell - board.Width; above >= 0; above -= board.Width) {
        const ecs::Entity entity = board.TileEntities[static_cast<std::size_t>(above)];
        if (GetWorld().Has<board::HoleSlotData>(entity)) {
            continue;
        }
        return IsPlainUncovered(above) ? std::optional<int>(above) : std::nullopt;
    }
    // Only holes lie above, a case Resolve has already handled as an escape.
    return std::nullopt;
}

// Decides both where a butterfly can climb and where a new one can come in, so a change here
// affects both.
bool ButterflyResolutionSystem::IsPlainUncovered(int cell) const {
    const ecs::World& world = GetWorld();
    const board::BoardArrays& board = levelCreation_->Board();
    const auto index = static_cast<std::size_t>(cell);
    const ecs::Entity entity = board.TileEntities[index];
    const auto* slot = screen_->Context().scene.GetComponent<board::Slot>(board.Slots[index]);
    // Ice belongs to the slot and not to the tile entity, so it needs this separate lookup. A cell
    // without a slot component counts as free of ice.
    if (slot != nullptr && slot->Type == board::SlotType::Ice) {
        return false;
    }
    return world.Has<board::TileData>(entity) && !world.Has<board::TileLevel>(entity) &&
           !world.Has<board::ButterflyData>(entity);
}

void ButterflyResolutionSystem::Escape(int cell) {
    const board::BoardContext& context = screen_->Context();
    board::BoardArrays& board = levelCreation_->Board();
    const auto index = static_cast<std::size_t>(cell);
    const ecs::Entity entity = board.TileEntities[index];
    const scene::ObjectId butterfly = board.TileGos[index];

    const board::ColorTileType color = GetWorld().Get<board::TileData>(entity).Type;
    const scene::ObjectId effect = context.particlePools.butterflyPools.Get(color);
    context.scene.SetWorldPosition(effect, context.scene.WorldPosition(butterfly));
    StartEscapeFlight(*screen_, effect);

    scene::ReturnToPool(context.scene, butterfly);
    board.TileEntities[index] = ecs::Entity{};
    board.TileGos[index] = scene::kNullObject;

    // The escape is not a catch: no goal counts it. A replacement comes in uncounted.
    context.sequencer.After(kMoveSeconds, [this] {
        ecs::World& world = GetWorld();
        world.Add(world.Create(), board::ApplyGravityData{});
        FillButerflyBottom(false);
    });
}

void ButterflyResolutionSystem::Climb(int cell, int target) {
    const board::BoardContext& context = screen_->Context();
    ecs::World& world = GetWorld();
    scene::Scene& scene = context.scene;
    board::BoardArrays& board = levelCreation_->Board();
    const auto from = static_cast<std::size_t>(cell);
    const auto to = static_cast<std::size_t>(target);
    const ecs::Entity butterflyEntity = board.TileEntities[from];
    const ecs::Entity tileEntity = board.TileEntities[to];
    const scene::ObjectId butterfly = board.TileGos[from];
    const scene::ObjectId tile = board.TileGos[to];

    input_->Flags().SetButterflyMoving(true);
    const auto* view = scene.GetComponent<board::Butterfly>(butterfly);
    if (view != nullptr) {
        view->ShowState(scene, butterfly, 1);
    }
    auto& butterflyPlace = world.Get<board::Translation>(butterflyEntity);
    auto& tilePlace = world.Get<board::Translation>(tileEntity);
    context.tweens.Play(
        tween::MoveTo(butterfly, ToVec(tilePlace), kMoveSeconds).OnComplete([&scene, butterfly] {
            if (const auto* arrived = scene.GetComponent<board::Butterfly>(butterfly)) {
                arrived->ShowState(scene, butterfly, 0);
            }
        }));
    context.tweens.Play(tween::MoveTo(tile, ToVec(butterflyPlace), kMoveSeconds));

    std::swap(board.TileEntities[from], board.TileEntities[to]);
    std::swap(board.TileGos[from], board.TileGos[to]);
    std::swap(world.Get<board::TilePosition>(butterflyEntity),
              world.Get<board::TilePosition>(tileEntity));
    std::swap(butterflyPlace, tilePlace);
}

void ButterflyResolutionSystem::FillButerflyBottom(bool spawnNew) {
    const board::BoardContext& context = screen_->Context();
    ecs::World& world = GetWorld();
    board::BoardArrays& board = levelCreation_->Board();
    std::vector<int> candidates;
    for (int x = 0; x < board.Width; ++x) {
        for (int y = board.Height - 1; y >= 0; --y) {
            const int cell = board.Index(x, y);
            if (world.Has<board::HoleSlotData>(
                    board.TileEntities[static_cast<std::size_t>(cell)])) {
                continue;
            }
            if (IsPlainUncovered(cell)) {
                candidates.push_back(cell);
            }
            break;
        }
    }
    if (candidates.empty()) {
        return;
    }
    // The colour is drawn before the cell, as the pools draw it on taking.
    const scene::ObjectId butterfly = context.tilePools.GetButterfly(spawnNew);
    const int cell = candidates[static_cast<std::size_t>(
        screen_->Services().random.Int(static_cast<std::int32_t>(candidates.size())))];
    const auto index = static_cast<std::size_t>(cell);
    const ecs::Entity old = board.TileEntities[index];
    const board::TilePosition position = world.Get<board::TilePosition>(old);
    const board::Translation place = world.Get<board::Translation>(old);
    scene::ReturnToPool(context.scene, board.TileGos[index]);

    const ecs::Entity entity = board::EntityOf(context.scene, butterfly);
    world.Add(entity, position);
    world.Add(entity, place);
    world.Add(entity, board::LocalToWorld{});
    context.scene.SetWorldPosition(butterfly, ToVec(place));
    board.TileEntities[index] = entity;
    board.TileGos[index] = butterfly;
}

void StartEscapeFlight(GameScreenLink& screen, scene::ObjectId effect) {
    scene::Scene& scene = screen.Context().scene;
    const auto* view = scene.GetComponent<board::Butterfly>(effect);
    if (view == nullptr || !view->particleType) {
        return;
    }
    view->ShowState(scene, effect, 2);
    random::Generator& random = screen.Services().random;
    const float reach = 1.0f + random.Float();
    const float side = random.Float() < 0.5f ? 1.0f : -1.0f;
    const scene::Vec3 start = scene.WorldPosition(effect);
    // Two moves that add up: a second up and out, and in 0.6 s back towards the middle.
    constexpr float kRise = 1.0f;
    constexpr float kDrift = 0.6f;
    screen.Context().tweens.Play(
        tween::FloatTo(
            0.0f, kRise, kRise,
            [&scene, effect, start, reach, side](float t) {
                const float rise = tween::Evaluate(tween::kDefaultEase, t / kRise);
                const float drift =
                    tween::Evaluate(tween::kDefaultEase, std::min(t / kDrift, 1.0f));
                scene.SetWorldPosition(effect,
                                       start + scene::Vec3{side * reach * rise, 4.0f * rise, 0} +
                                           scene::Vec3{-side * reach * drift, 0, 0});
            },
            effect)
            .SetEase(tween::Ease::Linear));
}

}  // namespace cf::systems
