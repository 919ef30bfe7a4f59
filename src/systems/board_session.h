#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/game_configuration.h"
#include "board/level_data.h"
#include "board/level_library.h"
#include "platform/audio/sound_player.h"
#include "platform/ecs/system_scheduler.h"
#include "platform/ecs/world.h"
#include "platform/frame/engine.h"
#include "platform/frame/headless_driver.h"
#include "platform/input/pointer.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/sequence/sequencer.h"
#include "platform/tween/tween_engine.h"
#include "systems/board_rig.h"
#include "systems/game_screen_link.h"
#include "systems/in_level_tutorial.h"

namespace cf::systems {

class AnimateGravitySystem;
class BoosterResolutionSystem;
class LevelCreationSystem;
class PlayerInputSystem;
class PowerupResolutionSystem;
class RerollTilesSystem;
class UpdateRemainingMovesUiSystem;
class UpdateScoreSystem;

struct SessionOptions {
    // The session's levels; none: a library of the assets' levels of its own.
    std::shared_ptr<board::LevelLibrary> levels;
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

// A level played without a window: the engine, the board rig the game screen plays on (the same
// systems in the same order, pools, templates and HUD models), and a recording tutorial and sound
// sink, stepped frame by frame by the headless frame driver. The simulator, the tests and the
// benchmarks drive the board through it; it stands in for the game screen as the systems' link.
//
// Plays on the services it is given (preferences, generator, sound player), which outlive it: seed
// the generator before starting a level for a reproducible run. Makes its recording sink the
// player's while it lives; a session on other services may run beside it, on any thread.
class BoardSession final : public GameScreenLink {
public:
    BoardSession(GameServices& services, std::shared_ptr<const board::GameConfiguration> config,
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
    bool HasPendingRequests() const { return rig_.HasPendingRequests(); }
    // Seconds until a system of the session next acts on its own: 0 with a request pending, the
    // rest of a booster or powerup wait; none when only timers and tweens can wake the board.
    std::optional<double> NextEventHint() const { return rig_.NextEventHint(); }

    // The screen point of a cell's centre.
    render::Vec2 CellScreenPoint(int x, int y) const { return rig_.CellScreenPoint(x, y); }

    // The window drives the same engine with real time; it calls UpdateScreens as step 2.
    frame::Engine& Engine() { return engine_; }
    void UpdateScreens(float dt);

    ecs::World& World() { return engine_.world; }
    scene::Scene& Scene() { return engine_.scene; }
    tween::TweenEngine& Tweens() { return engine_.tweens; }
    sequence::Sequencer& Sequencer() { return engine_.sequencer; }
    ecs::SystemScheduler& Systems() { return engine_.systems; }
    const board::PieceTemplates& Templates() const { return rig_.Templates(); }
    board::ResultEventLog& EventLog() { return rig_.EventLog(); }
    audio::RecordingSoundSink& Sounds() { return sounds_; }
    RecordingTutorial& RecordedTutorial() { return tutorial_; }
    board::BoardArrays& Board() { return rig_.Board(); }
    BoardRig& Rig() { return rig_; }
    LevelCreationSystem& LevelCreation() { return *rig_.Systems().levelCreation; }
    PlayerInputSystem& Input() { return *rig_.Systems().input; }
    UpdateRemainingMovesUiSystem& Moves() { return *rig_.Systems().moves; }
    AnimateGravitySystem& Animation() { return *rig_.Systems().animation; }
    BoosterResolutionSystem& BoosterResolution() { return *rig_.Systems().boosterResolution; }
    RerollTilesSystem& Reroll() { return *rig_.Systems().reroll; }
    // The armed powerup: its request is waiting, or it waits for its tap or its effect.
    const PowerupResolutionSystem* ArmedPowerup() const { return rig_.ArmedPowerup(); }
    // A powerup is armed and waits for the player's tap: the board is idle although input is
    // locked.
    bool IsWaitingForPowerupTap() const { return rig_.IsWaitingForPowerupTap(); }
    // The powerup overlay as the game screen would show it.
    bool IsPowerupOverlayShown() const { return powerupOverlayShown; }
    const std::string& PowerupText() const { return powerupText; }
    std::shared_ptr<board::LevelData> Level() const { return rig_.Level(); }

    // The end of the level: goals, score and outcome.
    GoalsWidget& Goals() { return rig_.Goals(); }
    ScoreWidget& ScoreBar() { return rig_.ScoreBar(); }
    GameState& GetGameState() { return rig_.State(); }
    UpdateScoreSystem& Score() { return *rig_.Systems().score; }
    PlayState Outcome() const;
    // Times the end-game award was asked to move on.
    int EndGameSteps() const { return endGameSteps_; }
    // The popups the end of the level opened, oldest first ("WinPopup", "OutOfMovesPopup").
    const std::vector<std::string>& OpenedPopups() const { return openedPopups_; }

    // GameScreenLink.
    const board::BoardContext& Context() const override { return rig_.Context(); }
    float SkipSpeed() const override { return skipSpeed; }
    bool IsPlayingEndGameSequence() const override { return playingEndGameSequence; }
    bool HasOpenPopup() const override { return popupOpen; }
    scene::ObjectId SelectionLine() const override { return rig_.Templates().chainSegment; }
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
    void RestartEndOfLevel();
    void OpenPopupAfter(float seconds, std::string name);
    bool BoardIdle() const;
    void EndMoveWhenSettled();

    std::shared_ptr<const board::GameConfiguration> config_;
    SessionOptions options_;
    frame::Engine engine_;
    frame::HeadlessDriver driver_;
    // Destroyed before the engine, so the pieces end their entities while the world lives.
    BoardRig rig_;
    RecordingTutorial tutorial_;
    audio::RecordingSoundSink sounds_;
    audio::ScopedSoundSink soundScope_;
    bool playerWon_ = false;
    bool playerLost_ = false;
    int endGameSteps_ = 0;
    std::vector<std::string> openedPopups_;
    std::map<int, std::shared_ptr<board::LevelData>> providedLevels_;
    bool powerupOverlayShown = false;
    std::string powerupText;
};

}  // namespace cf::systems
