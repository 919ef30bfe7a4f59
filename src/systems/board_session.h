#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_arrays.h"
#include "board/board_context.h"
#include "board/game_configuration.h"
#include "board/level_data.h"
#include "board/particle_pools.h"
#include "board/piece_templates.h"
#include "board/result_event_log.h"
#include "board/tile_pools.h"
#include "platform/ecs/system_scheduler.h"
#include "platform/ecs/world.h"
#include "platform/frame/engine.h"
#include "platform/frame/headless_driver.h"
#include "platform/input/pointer.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/sequence/sequencer.h"
#include "platform/tween/tween_engine.h"
#include "systems/game_screen_link.h"
#include "systems/game_state.h"
#include "systems/hud/goals_widget.h"
#include "systems/hud/hud_layout.h"
#include "systems/hud/score_widget.h"
#include "systems/in_level_tutorial.h"
#include "ui/sound_player.h"

namespace cf::systems {

class AnimateGravitySystem;
class CheckWinConditionSystem;
class GoalTrackingSystem;
class SkipEndGameSystem;
class UpdateScoreSystem;
class ButterflyResolutionSystem;
class FillEmptySlotsSystem;
class GravitySystem;
class LevelCreationSystem;
class PlayerInputSystem;
class PlotResolutionSystem;
class SpawnerResolutionSystem;
class UpdateRemainingMovesUiSystem;
// Boosters, powerups and the reshuffle.
class BoosterCreationSystem;
class BoosterResolutionSystem;
class PowerupResolutionSystem;
class RerollTilesSystem;

struct SessionOptions {
    render::ScreenSize screen{1080, 1920};
    float frameSeconds = 1.0f / 60.0f;
    // For tests of the rules before the end of a move: a settled board ends the move at once,
    // its GravityFinishedEvent consumed and the input unlocked, so the end-of-move check, the
    // special pieces and the reshuffle never act.
    bool endMoveWhenSettled = false;
};

// How the attempt stands, as the game screen would record it.
enum class PlayState { Playing, Won, Lost };
std::string_view PlayStateName(PlayState state);  // "playing", "won", "lost"

// A level played without a window: the engine's world, scene, tweens, timed sequences and
// camera, the board systems in their groups and order, pools, templates, and a recording tutorial
// and sound sink, stepped frame by frame by the headless frame driver. The simulator, the tests
// and the benchmarks drive the board through it; the game screen wires the same systems to a
// window.
//
// Uses the process-wide preferences and random generator as the game does: install and seed
// them before starting a level for a reproducible run. Installs its sound sink while it lives.
class BoardSession final : public GameScreenLink {
public:
    explicit BoardSession(std::shared_ptr<const board::GameConfiguration> config,
                          SessionOptions options = {});
    ~BoardSession() override;
    BoardSession(const BoardSession&) = delete;
    BoardSession& operator=(const BoardSession&) = delete;

    // Serves `level` as the record of its Number instead of the level files.
    void ProvideLevel(std::shared_ptr<board::LevelData> level);

    // Prepares the pools, switches the board systems on, asks for the board and runs the frame
    // that builds it; input is then open. False (logged) when the level has no record or its
    // board cannot be built.
    bool StartLevel(int number);
    // Returns every piece to its pool and builds the same level again.
    void Restart();

    // One frame with this pointer state.
    void Frame(const input::PointerState& pointer);
    // One frame in which the pointer neither goes down nor up.
    void Frame();
    void RunFor(double seconds);
    // Runs until idle, at most `maxSeconds` of simulated time. Returns whether it got there.
    bool RunUntilIdle(double maxSeconds = 120.0);
    // No board request waiting, no tween or timed step pending, and input open (or a popup up).
    bool IsIdle();
    double Time() const { return driver_.Time(); }
    long long FrameCount() const { return driver_.FrameCount(); }
    // RunFor and RunUntilIdle skip from one due event to the next (a timer, a tween event, a
    // booster or powerup wait), each frame at least frameSeconds and at most maxStep long, and
    // take ordinary frames while a request waits for its system. Outcomes stay those of fixed
    // frames; only the number of frames drops.
    void SetFastForward(bool on, double maxStep = 1.0) { driver_.SetFastForward(on, maxStep); }
    // A request or event entity waits for its system.
    bool HasPendingRequests() const;
    // Seconds until a system of the session next acts on its own: 0 with a request pending, the
    // rest of a booster or powerup wait; none when only timers and tweens can wake the board.
    std::optional<double> NextEventHint() const;

    // The screen point of a cell's centre.
    render::Vec2 CellScreenPoint(int x, int y) const;

    // The window drives the same engine with real time; it calls UpdateScreens as step 2.
    frame::Engine& Engine() { return engine_; }
    void UpdateScreens(float dt);

    ecs::World& World() { return engine_.world; }
    scene::Scene& Scene() { return engine_.scene; }
    tween::TweenEngine& Tweens() { return engine_.tweens; }
    sequence::Sequencer& Sequencer() { return engine_.sequencer; }
    ecs::SystemScheduler& Systems() { return engine_.systems; }
    const board::PieceTemplates& Templates() const { return pieceTemplates_; }
    board::ResultEventLog& EventLog() { return eventLog_; }
    ui::RecordingSoundSink& Sounds() { return sounds_; }
    RecordingTutorial& RecordedTutorial() { return tutorial_; }
    board::BoardArrays& Board();
    LevelCreationSystem& LevelCreation() { return *levelCreation_; }
    PlayerInputSystem& Input() { return *input_; }
    UpdateRemainingMovesUiSystem& Moves() { return *moves_; }
    AnimateGravitySystem& Animation() { return *animation_; }
    BoosterResolutionSystem& BoosterResolution() { return *boosterResolution_; }
    RerollTilesSystem& Reroll() { return *reroll_; }
    // The armed powerup: its request is waiting, or it waits for its tap or its effect.
    const PowerupResolutionSystem* ArmedPowerup() const;
    // A powerup is armed and waits for the player's tap: the board is idle although input is
    // locked.
    bool IsWaitingForPowerupTap() const;
    // The powerup overlay as the game screen would show it.
    bool IsPowerupOverlayShown() const { return powerupOverlayShown; }
    const std::string& PowerupText() const { return powerupText; }
    std::shared_ptr<board::LevelData> Level() const;

    // The end of the level: goals, score and outcome.
    GoalsWidget& Goals() { return *goalsWidget_; }
    ScoreWidget& ScoreBar() { return *scoreWidget_; }
    GameState& GetGameState() { return gameState_; }
    UpdateScoreSystem& Score() { return *score_; }
    PlayState Outcome() const;
    // Times the end-game award was asked to move on.
    int EndGameSteps() const { return endGameSteps_; }
    // The popups the end of the level opened, oldest first ("WinPopup", "OutOfMovesPopup").
    const std::vector<std::string>& OpenedPopups() const { return openedPopups_; }

    // GameScreenLink.
    const board::BoardContext& Context() const override { return context_; }
    float SkipSpeed() const override { return skipSpeed; }
    bool IsPlayingEndGameSequence() const override { return playingEndGameSequence; }
    bool HasOpenPopup() const override { return popupOpen; }
    scene::ObjectId SelectionLine() const override { return pieceTemplates_.chainSegment; }
    render::Camera& MainCamera() override { return engine_.camera; }
    const input::PointerState& Pointer() const override { return engine_.pointer; }
    InLevelTutorial& Tutorial() override { return tutorial_; }
    const board::GameConfiguration& GameConfig() const override { return *config_; }
    std::shared_ptr<board::LevelData> LoadLevel(int number) override;
    // A win or loss is recorded once per attempt; its popup opens after the usual delay. The
    // end-game award is not played here: advancing it ends it.
    void OnPlayerWon() override;
    void OnPlayerLost() override;
    void AdvanceEndGameSequence() override;
    void SetSkipEndGame(bool skip) override;
    bool GetSkipEndGame() const override { return skipEnabled; }
    void EnablePowerupOverlay() override;
    void DisablePowerupOverlay() override;
    void SetPowerupText(std::string_view text) override { powerupText = text; }
    bool CancelArmedPowerup() override;

    // What a game screen would report; tests change them.
    float skipSpeed = 1.0f;
    bool playingEndGameSequence = false;
    bool popupOpen = false;
    bool skipEnabled = false;

private:
    void AddSystems();
    void CreateHud();
    void InitializeSystems();
    void AddEndOfLevelSystems();
    void InitializeEndOfLevelSystems();
    // The goals panel and score bar set up for the level, as on a fresh attempt.
    void InitializeHud(const std::shared_ptr<board::LevelData>& level);
    void RestartEndOfLevel();
    void OpenPopupAfter(float seconds, std::string name);
    bool BoardIdle() const;
    void EndMoveWhenSettled();
    void AddBoosterAndPowerupSystems();
    void InitializeBoosterAndPowerupSystems();
    bool HasBoosterOrPowerupRequests() const;
    // A booster blast or a powerup effect is waiting out its time.
    bool IsBoosterOrPowerupWaiting() const;

    std::shared_ptr<const board::GameConfiguration> config_;
    SessionOptions options_;
    frame::Engine engine_;
    frame::HeadlessDriver driver_;
    // Destroyed before the engine, so the pieces end their entities while the world lives.
    board::PieceTemplates pieceTemplates_;
    board::ParticleTemplates particleTemplates_;
    board::TilePools tilePools_;
    board::ParticlePools particlePools_;
    board::ResultEventLog eventLog_;
    board::BoardContext context_;
    RecordingTutorial tutorial_;
    ui::RecordingSoundSink sounds_;
    ui::ScopedSoundSink soundScope_;
    HudObjects hud_;
    std::unique_ptr<GoalsWidget> goalsWidget_;
    std::unique_ptr<ScoreWidget> scoreWidget_;
    GameState gameState_;
    bool playerWon_ = false;
    bool playerLost_ = false;
    int endGameSteps_ = 0;
    std::vector<std::string> openedPopups_;
    std::map<int, std::shared_ptr<board::LevelData>> providedLevels_;

    LevelCreationSystem* levelCreation_ = nullptr;
    PlayerInputSystem* input_ = nullptr;
    UpdateRemainingMovesUiSystem* moves_ = nullptr;
    GravitySystem* gravity_ = nullptr;
    FillEmptySlotsSystem* refill_ = nullptr;
    AnimateGravitySystem* animation_ = nullptr;
    SpawnerResolutionSystem* spawners_ = nullptr;
    ButterflyResolutionSystem* butterflies_ = nullptr;
    PlotResolutionSystem* plots_ = nullptr;
    UpdateScoreSystem* score_ = nullptr;
    CheckWinConditionSystem* checkWin_ = nullptr;
    SkipEndGameSystem* skipEndGame_ = nullptr;
    std::vector<GoalTrackingSystem*> goalTrackers_;
    // Boosters, powerups and the reshuffle.
    BoosterCreationSystem* boosterCreation_ = nullptr;
    BoosterResolutionSystem* boosterResolution_ = nullptr;
    std::vector<PowerupResolutionSystem*> powerups_;
    RerollTilesSystem* reroll_ = nullptr;
    bool powerupOverlayShown = false;
    std::string powerupText;
};

}  // namespace cf::systems
