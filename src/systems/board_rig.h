#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/board_arrays.h"
#include "board/board_context.h"
#include "board/level_data.h"
#include "board/particle_pools.h"
#include "board/piece_templates.h"
#include "board/result_event_log.h"
#include "board/tile_pools.h"
#include "platform/ecs/system_scheduler.h"
#include "platform/ecs/world.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/sequence/sequencer.h"
#include "platform/tween/tween_engine.h"
#include "systems/board_flags.h"
#include "systems/game_state.h"
#include "systems/hud/goals_widget.h"
#include "systems/hud/hud_layout.h"
#include "systems/hud/score_widget.h"

namespace cf::systems {

class AnimateGravitySystem;
class BoosterCreationSystem;
class BoosterResolutionSystem;
class ButterflyResolutionSystem;
class CheckWinConditionSystem;
class FillEmptySlotsSystem;
class GameProgressionSystem;
class GameScreenLink;
class GoalTrackingSystem;
class GravitySystem;
class LevelCreationSystem;
class PlayerInputSystem;
class PlotResolutionSystem;
class PowerupResolutionSystem;
class RerollTilesSystem;
class SkipEndGameSystem;
class SpawnerResolutionSystem;
class UpdateRemainingMovesUiSystem;
class UpdateScoreSystem;

// The board's systems as they live in one scheduler. The pointers stay valid while it does.
struct BoardSystems {
    LevelCreationSystem* levelCreation = nullptr;
    GravitySystem* gravity = nullptr;
    FillEmptySlotsSystem* refill = nullptr;
    UpdateRemainingMovesUiSystem* moves = nullptr;
    SpawnerResolutionSystem* spawners = nullptr;
    PlotResolutionSystem* plots = nullptr;
    ButterflyResolutionSystem* butterflies = nullptr;
    BoosterCreationSystem* boosterCreation = nullptr;
    BoosterResolutionSystem* boosterResolution = nullptr;
    RerollTilesSystem* reroll = nullptr;
    UpdateScoreSystem* score = nullptr;
    CheckWinConditionSystem* checkWin = nullptr;
    SkipEndGameSystem* skipEndGame = nullptr;
    GameProgressionSystem* progression = nullptr;
    std::vector<GoalTrackingSystem*> goalTrackers;
    // Crusher, Bomb, SuperBomb, ColorBomb, then the swap, which no level offers.
    std::vector<PowerupResolutionSystem*> powerups;
    AnimateGravitySystem* animation = nullptr;
    PlayerInputSystem* input = nullptr;
};

// Finds the board's systems in `scheduler`, adding (switched off) those it lacks, and on the
// first call pins their run order. The order is declared whole: the systems talk through events
// and requests, and which frame sees a change depends on who runs first, so no part of it is
// left to the order in which systems happen to be registered (the village adds one of them
// before any level is played).
BoardSystems AddBoardSystems(ecs::SystemScheduler& scheduler);

// The engine parts a board plays on; all outlive the rig.
struct BoardRigParts {
    GameServices& services;
    ecs::World& world;
    scene::Scene& scene;
    tween::TweenEngine& tweens;
    sequence::Sequencer& sequencer;
    ecs::SystemScheduler& scheduler;
    render::Camera& camera;
    // Where the goals panel and score bar hang; null: the scene's root.
    scene::ObjectId hudParent = scene::kNullObject;
};

// One board wired once: the piece and particle templates and pools, the board context, the HUD
// models, the attempt's score and the board systems with their links. The game screen and the
// headless session both drive a level through it, so both run the same systems in the same
// order. The screen that owns it passes itself to InitializeSystems as the systems' link.
class BoardRig {
public:
    explicit BoardRig(const BoardRigParts& parts);
    // Switches the systems off and ends the hole markers, which have no object to end them.
    ~BoardRig();
    BoardRig(const BoardRig&) = delete;
    BoardRig& operator=(const BoardRig&) = delete;

    // Pools, goals panel, score bar and score made ready for `level`, as on a fresh attempt.
    void PrepareLevel(const std::shared_ptr<board::LevelData>& level);
    // Every board system on except the powerups (the overlay switches them) and the skip (the
    // award's skip overlay does).
    void EnableSystems();
    void InitializeSystems(GameScreenLink& link);
    void DisableSystems();
    void SetPowerupSystems(bool enabled);

    // A request or event entity waits for its system.
    bool HasPendingRequests() const;
    // The soonest booster blast or powerup effect waiting out its time.
    std::optional<double> SystemWait() const;
    // No request waiting and nothing waiting out its time.
    bool IsSettled() const { return !HasPendingRequests() && !SystemWait(); }
    // Seconds until a board system next acts on its own: 0 with a request pending, else the
    // system wait; none when only timers and tweens can wake the board.
    std::optional<double> NextEventHint() const;
    // The armed powerup: its request waits, or it waits for its tap or its effect.
    const PowerupResolutionSystem* ArmedPowerup() const;
    bool IsWaitingForPowerupTap() const;

    board::BoardArrays& Board() const;
    std::shared_ptr<board::LevelData> Level() const;
    // The screen point of a cell's centre.
    render::Vec2 CellScreenPoint(int x, int y) const;

    const BoardSystems& Systems() const { return systems_; }
    ecs::SystemScheduler& Scheduler() const { return scheduler_; }
    const board::BoardContext& Context() const { return context_; }
    const board::PieceTemplates& Templates() const { return pieceTemplates_; }
    board::TilePools& TilePools() { return tilePools_; }
    board::ParticlePools& ParticlePools() { return particlePools_; }
    board::ResultEventLog& EventLog() { return eventLog_; }
    const HudObjects& Hud() const { return hud_; }
    GoalsWidget& Goals() const { return *goalsWidget_; }
    ScoreWidget& ScoreBar() const { return *scoreWidget_; }
    BoardFlags& Flags() { return flags_; }
    GameState& State() { return gameState_; }
    const GameState& State() const { return gameState_; }

private:
    ecs::SystemScheduler& scheduler_;
    render::Camera& camera_;
    board::PieceTemplates pieceTemplates_;
    board::ParticleTemplates particleTemplates_;
    board::TilePools tilePools_;
    board::ParticlePools particlePools_;
    board::ResultEventLog eventLog_;
    board::BoardContext context_;
    HudObjects hud_;
    std::unique_ptr<GoalsWidget> goalsWidget_;
    std::unique_ptr<ScoreWidget> scoreWidget_;
    GameState gameState_;
    BoardFlags flags_;
    BoardSystems systems_;
};

}  // namespace cf::systems
