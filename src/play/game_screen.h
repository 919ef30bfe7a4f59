#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_interfaces.h"
#include "board/game_configuration.h"
#include "board/level_data.h"
#include "economy/check_for_free_lives.h"
#include "platform/audio/sound_player.h"
#include "platform/ecs/entity.h"
#include "platform/frame/engine.h"
#include "platform/render/device_ratio.h"
#include "platform/sequence/routine.h"
#include "play/background_changer.h"
#include "play/buy_powerups_widget.h"
#include "play/hint_pulse.h"
#include "play/in_level_interface.h"
#include "play/level_results.h"
#include "play/popups/level_popup_host.h"
#include "play/powerup_button.h"
#include "systems/board_rig.h"
#include "systems/game_screen_link.h"
#include "systems/game_state.h"
#include "systems/hud/hud_layout.h"
#include "tutorials/game_tutorial.h"
#include "tutorials/tutorial_game_screen.h"
#include "ui/base_screen.h"
#include "ui/transition.h"

namespace cf::economy {
class CoinsSystem;
class LivesSystem;
class Clock;
}  // namespace cf::economy

namespace cf::persistence {
class SQLService;
}

namespace cf::systems {
enum class PlayState;
class GoalsWidget;
class PlayerInputSystem;
class PowerupResolutionSystem;
class ScoreWidget;
class LevelCreationSystem;
class UpdateRemainingMovesUiSystem;
}  // namespace cf::systems

namespace cf::play {

// What the game screen takes from the run. Everything outlives the screen.
struct GameScreenServices {
    // The engine the board plays on: its world (and the systems in it), camera and pointer.
    frame::Engine& engine;
    std::shared_ptr<const board::GameConfiguration> config;
    economy::CoinsSystem& coins;
    economy::LivesSystem& lives;
    const economy::Clock& clock;
    // The database the ingredients won go to; null: the registered instance, if any.
    persistence::SQLService* sql = nullptr;
    // The record of a level (the game's level library); empty: no level.
    std::function<std::shared_ptr<board::LevelData>(int)> levels;
    // Where the screen's own transition leads when the level is left.
    std::string exitScreen = "LevelScreen";
    // Effects go here when the screen has no sound system of its own (headless runs).
    audio::SoundSink* soundSink = nullptr;
};

// The controller of the screen on which one level is played. On its first frame it loads the
// level, prepares the pools, asks the world for the board, switches the board systems on and
// initialises them, lays itself out for the screen shape and starts the pre-game sequence.
// During play the systems call back into it at the end of a level; it stores the results, opens
// the end-of-level popups by name, takes lives when a level is given up and leaves through its
// screen transition. When it goes it switches the board systems off, so the next game screen
// starts from switched-off systems.
//
// States of one attempt: Preparing (pre-game sequence, input locked) → Playing → Award (the
// end-game award) → Won; or Playing → Out of moves → Playing (extra moves) or Failed (lose popup).
// The attempt's end (AttemptEnd) lets each step happen once per attempt; ContinueGame and
// RestartGame set it back to Playing.
class GameScreen final : public ui::BaseScreen,
                         public systems::GameScreenLink,
                         public tutorials::TutorialGameScreen,
                         public board::IRestartable,
                         public LevelPopupHost,
                         public economy::FreeLivesScreen {
public:
    static constexpr std::string_view kScreenName = "GameScreen";
    // A tap during the end-game award runs the rest this many times faster: board animations,
    // tweens and timed steps alike (at 1.35, the animations alone, it still took seconds).
    static constexpr float kSkipSpeed = 8.0f;
    // The levels whose introduction tutorial the pre-game sequence waits for.
    static constexpr std::array<int, 9> kTutorialLevels = {6, 9, 16, 27, 32, 84, 118, 130, 155};

    // `levelNumber` is played unless the player comes from the level map with a stored choice.
    GameScreen(ui::UiContext& ui, GameScreenServices services, int levelNumber = 1);
    ~GameScreen() override;

    int LevelNumber;

    // The end of a level (called by CheckWinConditionSystem on a settled board).
    void OnPlayerWon() override;
    void OnPlayerLost() override;
    // Popups and buttons.
    void OpenLosePopup() override;
    void ContinueGame() override;
    void RestartGame() override;
    void OnGameRestarted() override;
    void PenalizePlayer() override;
    void OpenQuitGamePopup() override;
    void ExitGame();
    void OnSettingsButtonPressed();
    void OpenCoinsPopup();
    void OpenTopCanvas() override;
    void CloseTopCanvas() override;
    void UpdatePowerupAmount() override;
    // The board's input lock, for the shops.
    void LockInput() override;
    void UnlockInput() override;
    economy::CheckForFreeLives* GetFreeLivesChecker() override { return &freeLivesChecker; }

    // The powerup overlay: its dimming image and prompt, and the powerup systems with it.
    void EnablePowerupOverlay() override;
    void DisablePowerupOverlay() override;
    // Also what the window's Esc calls while a powerup waits for its tap.
    bool CancelArmedPowerup() override;
    void SetPowerupText(std::string_view text) override;
    void SetPowerupSystem(bool enabled);

    // The pre-game sequence (level start and restart) and the end-game award.
    void OnUsePregamePowerups();
    void BeginEndGameAwardSequence();
    void AdvanceEndGameSequence() override;
    bool CheckAllBooster() const;
    void SetSkipEndGame(bool skip) override;
    bool GetSkipEndGame() const override { return skipEnabled; }
    void EnableSkipOverlay();
    void DisableSkipOverlay();
    void SetSkipText(std::string_view text);

    // The application goes to the background (true) or returns (false); it is about to quit.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    // Clears isPlayingTutorial: the introduction tutorial has ended.
    void ClearPlayingTutorial() override { isPlayingTutorial = false; }

    // Read by other parts.
    systems::GameState& GetGameState() { return rig_.State(); }
    bool IsPlayingEndGameSequence() const override { return isPlayingEndGameSequence; }
    bool IsPlayingTutorial() const { return isPlayingTutorial; }
    // Seconds of idling on a playable board before the hint shows.
    static constexpr double kHintAfterIdle = 5.0;
    // The cells of the chain the idle hint pulses, in drawing order; empty while none shows.
    const std::vector<int>& HintCells() const { return hintCells_; }
    systems::GoalsWidget& Goals() { return rig_.Goals(); }
    std::shared_ptr<board::LevelData> Level() const { return levelData; }
    // Won once the win is handled; lost from running out of moves until a continue or restart.
    systems::PlayState Outcome() const;
    // How the attempt has ended so far: out of moves, then failed once the lose popup opens
    // (also when the level is given up without running out); a win supersedes either.
    enum class AttemptEnd { Playing, Won, OutOfMoves, Failed };
    AttemptEnd End() const { return end_; }
    bool PlayerWon() const { return end_ == AttemptEnd::Won; }
    bool PlayerLost() const { return end_ == AttemptEnd::OutOfMoves || end_ == AttemptEnd::Failed; }
    bool PlayerFail() const { return end_ == AttemptEnd::Failed; }
    // The pre-game sequence has handed input to the player at least once since the level
    // started or restarted.
    bool HasPregameEnded() const { return pregameEnded_; }
    bool IsPowerupOverlayShown() const;
    bool IsSkipOverlayShown() const;
    bool IsTopCanvasShown() const;

    const InLevelInterface& Interface() const { return interface_; }
    const systems::HudObjects& Hud() const { return rig_.Hud(); }
    const BackgroundChanger& Backdrop() const { return *backgroundChanger_; }
    std::array<PowerupButton*, 3> PowerupButtons() const;
    economy::CoinsSystem& Coins() const { return services_.coins; }
    // Where leaving the level goes.
    const std::string& ExitScreen() const { return services_.exitScreen; }
    // The in-level button the simulator calls `name` ("settings", "coins", "Hammer", ...), or
    // null.
    scene::ObjectId FindButton(std::string_view name) override;
    static std::vector<std::string> ButtonNames();
    ecs::World& World() const { return services_.engine.world; }
    scene::Scene& Scene() const { return ui_.scene; }
    board::BoardArrays& Board() const { return rig_.Board(); }
    board::ResultEventLog& EventLog() { return rig_.EventLog(); }
    systems::LevelCreationSystem& LevelCreation() const { return *Sys().levelCreation; }
    systems::PlayerInputSystem& Input() const { return *Sys().input; }
    systems::UpdateRemainingMovesUiSystem& Moves() const { return *Sys().moves; }
    const systems::BoardRig& Rig() const { return rig_; }
    // The armed powerup: its request waits, or it waits for its tap or its effect.
    const systems::PowerupResolutionSystem* ArmedPowerup() const { return rig_.ArmedPowerup(); }
    bool IsWaitingForPowerupTap() const { return rig_.IsWaitingForPowerupTap(); }
    // No board request waiting, no booster blast or powerup effect waiting out its time.
    bool IsBoardSettled() const { return rig_.IsSettled(); }
    // Seconds until a board system next acts on its own: 0 with a request pending, the rest of
    // a booster or powerup wait; none when only timers and tweens can wake the board.
    std::optional<double> NextEventHint() const { return rig_.NextEventHint(); }
    // The screen point of a cell's centre.
    render::Vec2 CellScreenPoint(int x, int y) const { return rig_.CellScreenPoint(x, y); }

    // GameScreenLink.
    const board::BoardContext& Context() const override { return rig_.Context(); }
    float SkipSpeed() const override { return skipSpeed; }
    bool HasOpenPopup() const override { return ui::BaseScreen::HasOpenPopup(); }
    scene::ObjectId SelectionLine() const override { return rig_.Templates().chainSegment; }
    render::Camera& MainCamera() override { return services_.engine.camera; }
    const input::PointerState& Pointer() const override { return boardPointer_; }
    systems::InLevelTutorial& Tutorial() override { return *tutorial_; }
    const board::GameConfiguration& GameConfig() const override { return *services_.config; }
    // The record of level `number`: the one being played, or the newly loaded one, which then
    // replaces it.
    std::shared_ptr<board::LevelData> LoadLevel(int number) override;

protected:
    void Start() override;
    void Update(float dt) override;
    // Back during a level is the pause button.
    void Back() override;

private:
    const systems::BoardSystems& Sys() const { return rig_.Systems(); }
    // The shape of the screen the interface is laid out on.
    render::DeviceRatio ScreenShape() const {
        return render::DeviceRatioFor(ui_.canvas.screen.width, ui_.canvas.screen.height);
    }
    void InitializeLevel();
    // The idle hint (idle_hint.cpp): waits kHintAfterIdle on a settled board the player can
    // play, then pulses the longest chain; a touch or anything that takes the board stops it.
    bool CanShowHint() const;
    // Shows the top canvas's coins plate at the top of the band of the popup at `popupBase`.
    void ShowTopCanvas(int popupBase, bool overAShop);
    void UpdateIdleHint();
    void ShowHint();
    void PulseHint();
    void NextHintStep();
    void ScaleHintTiles(float factor);
    void StopHint();
    void LayoutForScreenShape();
    void OpenWinPopup();
    persistence::SQLService* Sql() const;
    void StartWinPopup();
    template <class Api>
    void OpenFilled(std::string_view name, std::function<void(ui::Popup&, Api*)> fill,
                    bool clickablePanel = false);
    bool LevelAbandoned() const {
        return end_ == AttemptEnd::Playing || end_ == AttemptEnd::OutOfMoves;
    }
    void RefreshBalances();
    void StopSequences();

    sequence::Routine PregameSteps();
    sequence::Routine AddFiveMoves();
    sequence::Routine AddMagicRainbow();
    sequence::Routine AwardSteps();
    sequence::Routine FlyTrail(scene::ObjectId tile);
    // A random cell with a live entity and tile object that passes `accept`, drawn until one
    // does; -1 at once when no cell does.
    int DrawCell(const std::function<bool(ecs::Entity)>& accept) const;
    scene::Vec3 MovesLabelWorldPosition() const;

    GameScreenServices services_;
    ui::ScreenTransition screenTransition_;
    economy::CheckForFreeLives freeLivesChecker;

    systems::BoardRig rig_;
    InLevelInterface interface_;
    std::array<std::unique_ptr<PowerupButton>, 3> powerupButtons;
    std::unique_ptr<BuyPowerupsWidget> buyPowerupsWidget;
    std::unique_ptr<BackgroundChanger> backgroundChanger_;
    tutorials::TutorialOverlay tutorialOverlay_;
    std::unique_ptr<tutorials::GameTutorial> tutorial_;

    std::shared_ptr<board::LevelData> levelData;
    input::PointerState boardPointer_;
    scene::ObjectId losePopup;  // the lose popup's root while it is open
    bool isPlayingTutorial = false;
    bool isPlayingEndGameSequence = false;
    AttemptEnd end_ = AttemptEnd::Playing;
    // What the winning move stored; the win popup adds what the end-of-level boosters raised.
    WinResult storedWin_;
    bool skipEnabled = false;
    float skipSpeed = 1.0f;
    bool pregameEnded_ = false;
    int topCanvasOrder_ = in_level_looks::kTopCanvasOrder;  // the coins plate's, over the popups
    // The idle hint: its timer, the pulse, and the tiles pulsing with their own scales.
    sequence::TaskId hintTimer_;
    sequence::TaskId hintPulse_;
    HintPulse hintWave_;
    std::vector<int> hintCells_;
    std::vector<scene::ObjectId> hintTiles_;
    std::vector<scene::Vec3> hintScales_;
    bool appPaused_ = false;
    sequence::TaskId pregame_;
    sequence::TaskId award_;
    ecs::Entity skipRequest_;
    tween::TweenId powerupFade_;
    tween::TweenId skipFade_;
};

}  // namespace cf::play
