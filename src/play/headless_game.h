#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/game_configuration.h"
#include "board/level_data.h"
#include "economy/clock.h"
#include "economy/coins_system.h"
#include "economy/lives_system.h"
#include "online/local_ad_service.h"
#include "persistence/database_file.h"
#include "platform/audio/headless_audio.h"
#include "platform/audio/sound_player.h"
#include "platform/frame/engine.h"
#include "platform/frame/headless_driver.h"
#include "platform/input/pointer.h"
#include "platform/services/game_services.h"
#include "play/game_assembly.h"
#include "ui/ui_shell.h"

namespace cf::online {
class MemoryAnalyticsTransport;
}  // namespace cf::online

namespace cf::play {

class GameScreen;

struct HeadlessGameOptions {
    std::shared_ptr<const board::GameConfiguration> config;
    int levelNumber = 1;
    render::ScreenSize screen{1080, 1920};
    float frameSeconds = 1.0f / 60.0f;
    // What a shown rewarded video ends with.
    online::LocalAdOutcome ads = online::LocalAdOutcome::Done;
    // The player's database; none: ingredients are not credited.
    std::optional<persistence::DatabaseLocation> database;
    // The wall clock the lives read, standing still until moved.
    economy::LocalTime clockStart = std::chrono::time_point_cast<economy::Ticks>(
        std::chrono::local_days{std::chrono::year{2025} / 1 / 1});
    // The screens around the game screen (the whole game); none: the game screen alone.
    ScreenSetFactory screens;
    // Where the game's random draws start.
    std::uint64_t seed = 0;
    // The game's preferences, kept by the caller and outliving the game; null: a store of its own
    // in memory.
    prefs::Preferences* prefs = nullptr;
    // The game's levels; none: a library of the assets' levels.
    std::shared_ptr<board::LevelLibrary> levels;
};

// The game as it runs in the window, without one: the engine stepped by the headless driver,
// the interface shell with the game screen and its popups, the balances, analytics kept in
// memory, adverts that end as configured and a clock that moves when told. The simulator and the
// tests play levels through it. Owns its services (preferences in memory unless given, the
// generator seeded from the options, its sound player), so two of them live side by side, on
// one thread or several. Registers the analytics and advert instances on this thread while it
// lives: a second game on the same thread reports to the first one's.
class HeadlessGame {
public:
    explicit HeadlessGame(HeadlessGameOptions options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Serves `level` as the record of its Number instead of the level files.
    void ProvideLevel(std::shared_ptr<board::LevelData> level);

    // Opens the game screen and runs until its pre-game sequence first hands input to the player
    // (after any tutorial), at most `maxSeconds` of game time. False when the level cannot be
    // played (logged) or the hand-over did not come.
    bool StartLevel(double maxSeconds = 120.0);
    // Opens the screen `name` (the whole game's first screen) and runs its first frame; false,
    // logged, when it is not registered.
    bool StartScreen(std::string_view name);

    // The game screen while it is the current screen, else null.
    GameScreen* Screen();
    ui::BaseScreen* CurrentScreen() { return assembly_.CurrentScreen(); }
    const std::string& CurrentScreenName();
    // A change of screen is under way.
    bool IsChangingScreen() { return Shell().Transitions().IsRunning(); }

    void Frame(const input::PointerState& pointer);
    void Frame();
    // One frame of `dt` seconds with the pointer as it stands: how a recorded play is stepped.
    void Frame(float dt);
    // Opens the game screen on the level of the options without running a frame; false when the
    // shell refused (logged).
    bool OpenLevelScreen();
    void RunFor(double seconds);
    bool RunUntilIdle(double maxSeconds = 120.0);
    // Nothing under way: no timer, tween, popup load, transition or board request, and input
    // open (or a popup up, or a powerup waiting for its tap).
    bool IsIdle() const;
    double Time() const { return driver_.Time(); }
    // RunFor and RunUntilIdle skip from one due event to the next (the driver's fast-forward).
    void SetFastForward(bool on, double maxStep = 1.0) { driver_.SetFastForward(on, maxStep); }

    // Presses and releases on an interface element's centre, then lets its action run.
    void Click(scene::ObjectId element);
    // Open popups, top first, by resource name without "Popups/".
    std::vector<std::string> OpenPopups();
    // The root of the open popup of that name (with or without "Popups/"), top first; null.
    scene::ObjectId FindOpenPopup(std::string_view name);

    void AppPause();
    void AppResume();
    void AppQuit();

    frame::Engine& Engine() { return assembly_.Engine(); }
    ui::UiShell& Shell() { return assembly_.Shell(); }
    economy::ManualClock& Clock() { return clock_; }
    economy::CoinsSystem& Coins() { return assembly_.Coins(); }
    GameAssembly& Assembly() { return assembly_; }
    online::MemoryAnalyticsTransport& Analytics() { return *analytics_; }
    online::LocalAdService& Ads() { return *adService_; }
    audio::RecordingSoundSink& Sounds() { return sounds_; }
    GameServices& Services() { return services_.Services(); }
    persistence::SQLService* Database() const { return assembly_.Database(); }

private:
    GameAssemblyOptions AssemblyOptions();

    HeadlessGameOptions options_;
    GameServicesStore services_;
    audio::HeadlessAudioDevice audio_;
    economy::ManualClock clock_;
    audio::RecordingSoundSink sounds_;
    online::MemoryAnalyticsTransport* analytics_ = nullptr;
    online::LocalAdService* adService_ = nullptr;
    GameAssembly assembly_;
    frame::HeadlessDriver driver_;
};

}  // namespace cf::play
