#include "systems/board_rig.h"

#include <type_traits>

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/events.h"
#include "platform/render/canvas.h"
#include "systems/animate_gravity_system.h"
#include "systems/bomb_powerup_resolution_system.h"
#include "systems/booster_creation_system.h"
#include "systems/booster_resolution_system.h"
#include "systems/butterfly_resolution_system.h"
#include "systems/check_win_condition_system.h"
#include "systems/color_bomb_powerup_resolution_system.h"
#include "systems/crusher_powerup_resolution_system.h"
#include "systems/fill_empty_slots_system.h"
#include "systems/game_progression_system.h"
#include "systems/game_screen_link.h"
#include "systems/goal_trackers.h"
#include "systems/gravity_system.h"
#include "systems/hud/hud_looks.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/plot_resolution_system.h"
#include "systems/powerup_arming.h"
#include "systems/reroll_tiles_system.h"
#include "systems/skip_end_game_system.h"
#include "systems/spawner_resolution_system.h"
#include "systems/super_bomb_powerup_resolution_system.h"
#include "systems/swap_powerup_resolution_system.h"
#include "systems/update_remaining_moves_ui_system.h"
#include "systems/update_score_system.h"

namespace cf::systems {
namespace {

// The system of type S in the scheduler, added switched off when it has none yet: the systems
// live as long as the world and each screen that plays a level switches them on.
template <class S>
S& EnsureSystem(ecs::SystemScheduler& scheduler, ecs::SystemGroup group) {
    if (S* existing = scheduler.TryGet<S>()) {
        return *existing;
    }
    S& added = scheduler.Add<S>(group);
    if constexpr (!std::is_same_v<S, GameProgressionSystem>) {
        added.enabled = false;
    }
    return added;
}

// Each system after the one before it.
template <class First, class Second, class... Rest>
void RunInOrder(ecs::SystemScheduler& scheduler) {
    scheduler.UpdateAfter<Second, First>();
    if constexpr (sizeof...(Rest) > 0) {
        RunInOrder<Second, Rest...>(scheduler);
    }
}

void PinBoardOrder(ecs::SystemScheduler& scheduler) {
    // A level is built, the settled board falls and refills; the chain's boosters are made and
    // set off; moves, score and the end-of-level check read the move's result before the
    // special pieces react to it and the reshuffle looks for a playable board; the goals count
    // what the frame destroyed; an armed powerup acts last.
    RunInOrder<LevelCreationSystem, GravitySystem, FillEmptySlotsSystem,
               UpdateRemainingMovesUiSystem, BoosterCreationSystem, BoosterResolutionSystem,
               UpdateScoreSystem, CheckWinConditionSystem, SpawnerResolutionSystem,
               PlotResolutionSystem, ButterflyResolutionSystem, RerollTilesSystem,
               SkipEndGameSystem, GameProgressionSystem, CollectTilesGoalTrackingSystem,
               CollectSlotsGoalTrackingSystem, CollectBlockersGoalTrackingSystem,
               CollectCollectiblesGoalTrackingSystem, CollectBasketsGoalTrackingSystem,
               CollectTimeBombsGoalTrackingSystem, CollectButterfliesGoalTrackingSystem,
               CrusherPowerupResolutionSystem, BombPowerupResolutionSystem,
               SuperBombPowerupResolutionSystem, ColorBombPowerupResolutionSystem,
               SwapPowerupResolutionSystem>(scheduler);
    // The fall is animated before the pointer is read, so a chain starts on settled pieces.
    RunInOrder<AnimateGravitySystem, PlayerInputSystem>(scheduler);
}

template <class... Components>
bool AnyOf(const ecs::World& world) {
    return ((world.Count<Components>() > 0) || ...);
}

}  // namespace

BoardSystems AddBoardSystems(ecs::SystemScheduler& scheduler) {
    using ecs::SystemGroup;
    constexpr SystemGroup kSim = SystemGroup::Simulation;
    const std::size_t before = scheduler.Count();
    BoardSystems s;
    s.levelCreation = &EnsureSystem<LevelCreationSystem>(scheduler, kSim);
    s.gravity = &EnsureSystem<GravitySystem>(scheduler, kSim);
    s.refill = &EnsureSystem<FillEmptySlotsSystem>(scheduler, kSim);
    s.moves = &EnsureSystem<UpdateRemainingMovesUiSystem>(scheduler, kSim);
    s.spawners = &EnsureSystem<SpawnerResolutionSystem>(scheduler, kSim);
    s.plots = &EnsureSystem<PlotResolutionSystem>(scheduler, kSim);
    s.butterflies = &EnsureSystem<ButterflyResolutionSystem>(scheduler, kSim);
    s.boosterCreation = &EnsureSystem<BoosterCreationSystem>(scheduler, kSim);
    s.boosterResolution = &EnsureSystem<BoosterResolutionSystem>(scheduler, kSim);
    s.reroll = &EnsureSystem<RerollTilesSystem>(scheduler, kSim);
    s.score = &EnsureSystem<UpdateScoreSystem>(scheduler, kSim);
    s.checkWin = &EnsureSystem<CheckWinConditionSystem>(scheduler, kSim);
    s.skipEndGame = &EnsureSystem<SkipEndGameSystem>(scheduler, kSim);
    s.progression = &EnsureSystem<GameProgressionSystem>(scheduler, kSim);
    s.goalTrackers = {
        &EnsureSystem<CollectTilesGoalTrackingSystem>(scheduler, kSim),
        &EnsureSystem<CollectSlotsGoalTrackingSystem>(scheduler, kSim),
        &EnsureSystem<CollectBlockersGoalTrackingSystem>(scheduler, kSim),
        &EnsureSystem<CollectCollectiblesGoalTrackingSystem>(scheduler, kSim),
        &EnsureSystem<CollectBasketsGoalTrackingSystem>(scheduler, kSim),
        &EnsureSystem<CollectTimeBombsGoalTrackingSystem>(scheduler, kSim),
        &EnsureSystem<CollectButterfliesGoalTrackingSystem>(scheduler, kSim),
    };
    s.powerups = {
        &EnsureSystem<CrusherPowerupResolutionSystem>(scheduler, kSim),
        &EnsureSystem<BombPowerupResolutionSystem>(scheduler, kSim),
        &EnsureSystem<SuperBombPowerupResolutionSystem>(scheduler, kSim),
        &EnsureSystem<ColorBombPowerupResolutionSystem>(scheduler, kSim),
        &EnsureSystem<SwapPowerupResolutionSystem>(scheduler, kSim),
    };
    s.animation = &EnsureSystem<AnimateGravitySystem>(scheduler, SystemGroup::Presentation);
    s.input = &EnsureSystem<PlayerInputSystem>(scheduler, SystemGroup::Presentation);
    // Pinned again only when this call added systems; a repeated link is harmless to the sort.
    if (scheduler.Count() != before) {
        PinBoardOrder(scheduler);
    }
    scheduler.Sort();
    return s;
}

BoardRig::BoardRig(const BoardRigParts& parts)
    : scheduler_(parts.scheduler),
      camera_(parts.camera),
      pieceTemplates_(board::BuildPieceTemplates(parts.scene, parts.world)),
      particleTemplates_(board::BuildParticleTemplates(parts.scene)),
      tilePools_(parts.services, parts.scene, pieceTemplates_),
      particlePools_(parts.scene, particleTemplates_),
      context_{parts.services, parts.world,     parts.scene, tilePools_, particlePools_,
               parts.tweens,   parts.sequencer, nullptr,     &eventLog_} {
    hud_ = BuildHud(parts.scene, parts.hudParent);
    goalsWidget_ = std::make_unique<GoalsWidget>(parts.scene, parts.services.sound, hud_.goalSlots,
                                                 hud_looks::DefaultGoalIcons());
    scoreWidget_ = std::make_unique<ScoreWidget>(parts.scene, parts.services.sound, hud_.score);
    // The panel is laid out in interface units; copies fly in the board's world.
    goalsWidget_->SetIconToWorld([this](scene::Vec3 icon) {
        const render::Vec2 world =
            camera_.ScreenToWorld(render::Canvas{camera_.screen}.CanvasToScreen({icon.x, icon.y}));
        return scene::Vec3{world.x, world.y, 0.0f};
    });
    systems_ = AddBoardSystems(scheduler_);
    systems_.input->BindFlags(flags_);
    context_.input = &flags_;
}

BoardRig::~BoardRig() {
    DisableSystems();
    systems_.input->UnbindFlags(flags_);
    ecs::World& world = context_.world;
    for (const ecs::Entity entity : Board().TileEntities) {
        if (world.IsAlive(entity) && world.Has<board::HoleSlotData>(entity) &&
            board::ObjectOf(world, entity).IsNull()) {
            world.Destroy(entity);
        }
    }
}

void BoardRig::PrepareLevel(const std::shared_ptr<board::LevelData>& level) {
    tilePools_.Initialize(level);
    particlePools_.Initialize(*level);
    goalsWidget_->Initialize(level, tilePools_);
    scoreWidget_->Initialize(*level);
    gameState_ = GameState{};
}

void BoardRig::EnableSystems() {
    const BoardSystems& s = systems_;
    std::vector<ecs::System*> on = {s.levelCreation, s.animation, s.boosterCreation,
                                    s.boosterResolution};
    on.insert(on.end(), s.goalTrackers.begin(), s.goalTrackers.end());
    for (ecs::System* system : std::initializer_list<ecs::System*>{
             s.refill, s.gravity, s.input, s.score, s.checkWin, s.moves, s.spawners, s.reroll,
             s.butterflies, s.plots}) {
        on.push_back(system);
    }
    for (ecs::System* system : on) {
        system->enabled = true;
    }
    SetPowerupSystems(false);
    s.skipEndGame->enabled = false;
}

void BoardRig::InitializeSystems(GameScreenLink& link) {
    const BoardSystems& s = systems_;
    s.levelCreation->Initialize({link, *s.input, *s.moves, *s.spawners, *s.butterflies, *s.plots});
    s.boosterCreation->Initialize(link);
    s.boosterResolution->Initialize(*s.levelCreation, *s.input, link);
    for (GoalTrackingSystem* tracker : s.goalTrackers) {
        tracker->Initialize(context_, Board(), *goalsWidget_);
    }
    s.refill->Initialize(link, *s.levelCreation);
    s.input->Initialize(link, *s.levelCreation);
    s.score->Initialize(*scoreWidget_, gameState_, link.GameConfig());
    s.checkWin->Initialize(
        {link, *goalsWidget_, *s.input, *s.moves, *s.spawners, *s.plots, *s.butterflies});
    s.animation->Initialize(link, *s.input, *s.levelCreation, *s.spawners);
    for (PowerupResolutionSystem* powerup : s.powerups) {
        powerup->Initialize(*s.levelCreation, *s.input, link);
    }
    s.spawners->Initialize(*s.levelCreation, link, *goalsWidget_);
    s.reroll->Initialize(*s.levelCreation, *s.input, link);
    s.skipEndGame->Initialize(link);
    s.butterflies->Initialize(*s.levelCreation, *s.input, link);
    s.plots->Initialize(*s.levelCreation, link, *goalsWidget_);
    // Gravity keeps references to the board and the fall animation it hands pieces to.
    s.gravity->Initialize(*s.levelCreation, *s.animation);
}

void BoardRig::DisableSystems() {
    const BoardSystems& s = systems_;
    std::vector<ecs::System*> off = {
        s.levelCreation, s.animation, s.boosterCreation, s.boosterResolution,
        s.refill,        s.gravity,   s.input,           s.score,
        s.checkWin,      s.moves,     s.spawners,        s.reroll,
        s.butterflies,   s.plots,     s.skipEndGame};
    off.insert(off.end(), s.goalTrackers.begin(), s.goalTrackers.end());
    off.insert(off.end(), s.powerups.begin(), s.powerups.end());
    for (ecs::System* system : off) {
        system->enabled = false;
    }
}

void BoardRig::SetPowerupSystems(bool enabled) {
    systems::SetPowerupSystems(scheduler_, enabled);
}

bool BoardRig::HasPendingRequests() const {
    return AnyOf<board::CreateLevelEvent, board::ApplyGravityData, board::FillEmptySlotsData,
                 board::ResolveBoostersData, board::MatchHappenedEvent, board::GravityTag,
                 board::GravityFinishedEvent, board::AddBoosterData, board::EndGameBoosterData,
                 board::ResolveSpawnerEvent, board::ResolvePlotEvent, board::ResolveButterflyEvent,
                 board::ResolveRerollEvent, board::ResolveCrusherPowerupEvent,
                 board::ResolveBombPowerupEvent, board::ResolveSwapPowerupEvent,
                 board::ResolveColorBombPowerupEvent, board::ResolveSuperBombPowerupEvent,
                 board::TileDestroyedEvent, board::BlockerDestroyedEvent, board::SlotDestroyedEvent,
                 board::CollectibleCollectedEvent, board::ButterflyDestroyedEvent,
                 board::BasketDestroyEvent, board::TimeBombDestroyEvent>(context_.world);
}

std::optional<double> BoardRig::SystemWait() const {
    std::optional<double> next = systems_.boosterResolution->TimeToNextDue();
    for (const PowerupResolutionSystem* powerup : systems_.powerups) {
        const std::optional<double> due = powerup->TimeToNextDue();
        if (due && (!next || *due < *next)) {
            next = due;
        }
    }
    return next;
}

std::optional<double> BoardRig::NextEventHint() const {
    if (HasPendingRequests()) {
        return 0.0;
    }
    return SystemWait();
}

const PowerupResolutionSystem* BoardRig::ArmedPowerup() const {
    for (const PowerupResolutionSystem* powerup : systems_.powerups) {
        if (powerup->enabled && (powerup->IsResolvingPowerup() || powerup->HasRequest())) {
            return powerup;
        }
    }
    return nullptr;
}

bool BoardRig::IsWaitingForPowerupTap() const {
    const PowerupResolutionSystem* armed = ArmedPowerup();
    return armed != nullptr && !armed->IsWaitingForEffect();
}

board::BoardArrays& BoardRig::Board() const {
    return systems_.levelCreation->Board();
}

std::shared_ptr<board::LevelData> BoardRig::Level() const {
    return systems_.levelCreation->levelData;
}

render::Vec2 BoardRig::CellScreenPoint(int x, int y) const {
    const board::BoardArrays& board = Board();
    const scene::Vec3 centre = board.TilePositions[static_cast<std::size_t>(board.Index(x, y))];
    return camera_.WorldToScreen({centre.x, centre.y});
}

}  // namespace cf::systems
