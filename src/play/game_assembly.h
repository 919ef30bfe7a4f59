#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/game_configuration.h"
#include "board/level_data.h"
#include "economy/clock.h"
#include "economy/coins_system.h"
#include "economy/lives_system.h"
#include "online/ad_service.h"
#include "online/analytics_transport.h"
#include "persistence/database_file.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/sound_player.h"
#include "platform/desktop/url_opener.h"
#include "platform/frame/engine.h"
#include "platform/input/pointer.h"
#include "platform/services/game_services.h"
#include "ui/ui_shell.h"

namespace cf::online {
class FirebaseManager;
class GameAds;
}  // namespace cf::online

namespace cf::persistence {
class SQLService;
}

namespace cf::play {

class GameAssembly;
class GameScreen;

// The screens around the game screen and what they share, made once the assembly's services
// exist and kept until its screens are gone. The village's screens come this way.
class ScreenSet {
public:
    virtual ~ScreenSet() = default;
    // Once per frame, before the screens' step: long-lived services poll here.
    virtual void Update(float /*dt*/) {}
};
using ScreenSetFactory = std::function<std::unique_ptr<ScreenSet>(GameAssembly&)>;

// What differs between the window and a headless run; the references must outlive the assembly.
struct GameAssemblyOptions {
    // The game's preferences, generator, sound player and screen shape.
    GameServices& services;
    std::shared_ptr<const board::GameConfiguration> config;
    int levelNumber = 1;
    render::ScreenSize screen{1080, 1920};
    audio::AudioDevice& audio;
    const economy::Clock& clock;
    std::unique_ptr<online::AnalyticsTransport> analytics;
    std::unique_ptr<online::AdService> ads;
    // The player's database; none: ingredients are not credited.
    std::optional<persistence::DatabaseLocation> database;
    desktop::UrlOpener* urlOpener = nullptr;
    // Effects go here when no sounds are loaded into the shell.
    audio::SoundSink* soundSink = nullptr;
    // Registers the other screens; without it, or when it leaves out kExitScreen, leaving a level
    // lands on an empty screen of that name.
    ScreenSetFactory screens;
    // Called each time a game screen is about to be made for `levelNumber`, before it reads the
    // preferences, the clock or the random generator: where a recording of the play starts.
    std::function<void(int levelNumber)> onGameScreenOpening;
};

// The game without its frame driver: the engine, the interface shell with the game screen and its
// popups and shops, the balances, analytics, adverts and the database. The headless game steps it
// with the headless driver, the window game with the window's loop. Registers the analytics and
// advert instances while it lives.
class GameAssembly {
public:
    // Leaving a level lands here: the level map.
    static constexpr std::string_view kExitScreen = "LevelScreen";

    explicit GameAssembly(GameAssemblyOptions options);
    ~GameAssembly();
    GameAssembly(const GameAssembly&) = delete;
    GameAssembly& operator=(const GameAssembly&) = delete;

    // Serves `level` as the record of its Number instead of the level files.
    void ProvideLevel(std::shared_ptr<board::LevelData> level);
    // The level the next opened game screen plays.
    void SetLevelNumber(int number) { levelNumber_ = number; }
    int LevelNumber() const { return levelNumber_; }
    // Opens the game screen on LevelNumber(); false when the shell refused.
    bool OpenGameScreen();
    // Opens any registered screen now (start-up); false, logged, when it is unknown.
    bool OpenScreen(std::string_view name);

    // The frame's screen step.
    void Update(float dt);

    // The game screen while it is the current screen, else null.
    GameScreen* Screen();
    ui::BaseScreen* CurrentScreen();
    const std::string& CurrentScreenName();
    // No transition, screen load, popup load or board move under way and input open (or a popup
    // up, or a powerup waiting for its tap).
    bool IsGameIdle();
    // Work under way that needs frames of its own: not idle, unless input is held only while the
    // pre-game sequence waits for the introduction tutorial, which ends on a tween of its own.
    bool NeedsFrames();
    std::optional<double> NextEventHint();

    // Open popups, top first, by resource name without "Popups/".
    std::vector<std::string> OpenPopups();
    // The root of the open popup of that name (with or without "Popups/"), top first; null.
    scene::ObjectId FindOpenPopup(std::string_view name);

    frame::Engine& Engine() { return engine_; }
    GameServices& Services() { return services_; }
    ui::UiShell& Shell() { return shell_; }
    economy::CoinsSystem& Coins() { return coins_; }
    economy::LivesSystem& Lives() { return lives_; }
    const economy::Clock& Clock() const { return clock_; }
    const std::shared_ptr<const board::GameConfiguration>& Config() const { return config_; }
    desktop::UrlOpener* UrlOpener() const { return urlOpener_; }
    online::GameAds* Ads() const { return ads_.get(); }
    persistence::SQLService* Database() const { return sql_.get(); }

private:
    std::shared_ptr<const board::GameConfiguration> config_;
    int levelNumber_;
    const economy::Clock& clock_;
    desktop::UrlOpener* urlOpener_;
    GameServices& services_;
    audio::SoundSink* soundSink_;
    std::function<void(int)> onGameScreenOpening_;
    frame::Engine engine_;
    economy::CoinsSystem coins_;
    economy::LivesSystem lives_;
    std::unique_ptr<online::FirebaseManager> firebase_;
    std::unique_ptr<online::GameAds> ads_;
    std::unique_ptr<persistence::SQLService> sql_;
    std::map<int, std::shared_ptr<board::LevelData>> providedLevels_;
    std::unique_ptr<ScreenSet> screens_;
    // Declared last: screens go before the services they use.
    ui::UiShell shell_;
};

}  // namespace cf::play
