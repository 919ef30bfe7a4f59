#include "app/game/window_game.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/cli/level_goals.h"
#include "app/cli/panel_change.h"
#include "app/game/app_visibility.h"
#include "app/replay/replay_recorder.h"
#include "app/sim/dump_sections.h"
#include "app/sim/state_dump.h"
#include "app/window/window_loop.h"
#include "board/asset_root.h"
#include "board/file_utils.h"
#include "board/gameplay_constants.h"
#include "economy/clock.h"
#include "economy/countdown_video_presenter.h"
#include "online/backend_services.h"
#include "online/http_texture_loader.h"
#include "online/jsonl_analytics_transport.h"
#include "online/local_ad_service.h"
#include "persistence/database_file.h"
#include "persistence/sql_service.h"
#include "platform/desktop/url_opener.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/render/game_area.h"
#include "platform/resources/paths.h"
#include "play/background_changer.h"
#include "play/game_assembly.h"
#include "play/game_screen.h"
#include "play/in_level_interface.h"
#include "ui/background_music.h"
#include "ui/game_helper.h"
#include "ui/pointer_router.h"
#include "ui/screen_manager.h"
#include "village/app_screens.h"

namespace cf::app {
namespace {

// The level `--level` opens directly; none: the game starts on the home screen.
std::optional<int> ChooseLevel(const GameOptions& options, board::LevelLibrary& levels) {
    if (!options.levelPath.empty()) {
        return board::FileUtils::RegisterLevel(levels, options.levelPath)->Number;
    }
    return options.levelNumber;
}

// The file the level library reads `number` from, as a replay keeps it.
std::filesystem::path LevelFile(const GameOptions& options, std::optional<int> registered,
                                int number) {
    if (registered && *registered == number && !options.levelPath.empty()) {
        return options.levelPath;
    }
    const std::string file = std::to_string(number) + ".json";
    return options.levelsDir.empty() ? board::AssetRoot() / "levels" / file
                                     : options.levelsDir / file;
}

render::Vec2 ElementScreenPoint(play::GameAssembly& game, scene::ObjectId element) {
    const ui::Vec2 centre = play::ElementCentre(game.Engine().scene, element);
    return game.Shell().Context().canvas.CanvasToScreen(centre);
}

// The window pixels of every active button under `root`, by name (the first of a shared name).
nlohmann::ordered_json ButtonPoints(play::GameAssembly& game, scene::ObjectId root,
                                    const std::vector<scene::ObjectId>& skip,
                                    render::ScreenRect area) {
    const scene::Scene& scene = game.Engine().scene;
    nlohmann::ordered_json buttons = nlohmann::ordered_json::object();
    for (const scene::ObjectId id : scene.FindObjectsOfType<ui::PointerTarget>()) {
        const std::string& button = scene.Name(id);
        if (buttons.contains(button) || !scene.IsDescendantOf(id, root) ||
            !scene.ActiveInHierarchy(id)) {
            continue;
        }
        bool skipped = false;
        for (const scene::ObjectId other : skip) {
            skipped = skipped || (scene.IsAlive(other) && scene.IsDescendantOf(id, other));
        }
        if (skipped) {
            continue;
        }
        const render::Vec2 point = ElementScreenPoint(game, id);
        buttons[button] = {std::lround(point.x) + area.x, std::lround(point.y) + area.y};
    }
    return buttons;
}

// Where each cell's centre (on the game screen), the screen's buttons and each open popup's
// buttons are in the window's pixels, so an outside driver can aim at them. `area` is where the
// game lies in the window.
nlohmann::ordered_json ScreenLayout(play::GameAssembly& game, ui::BaseScreen& current,
                                    render::ScreenRect area) {
    nlohmann::ordered_json centres = nlohmann::ordered_json::array();
    if (auto* screen = dynamic_cast<play::GameScreen*>(&current)) {
        const board::BoardArrays& board = screen->Board();
        for (int y = 0; y < board.Height; ++y) {
            for (int x = 0; x < board.Width; ++x) {
                const render::Vec2 point = screen->CellScreenPoint(x, y);
                centres.push_back({std::lround(point.x) + area.x, std::lround(point.y) + area.y});
            }
        }
    }
    nlohmann::ordered_json popups = nlohmann::ordered_json::object();
    for (const std::string& name : game.OpenPopups()) {
        popups[name] = ButtonPoints(game, game.FindOpenPopup(name), {}, area);
    }
    return {{"width", area.width},
            {"height", area.height},
            {"cellCentres", std::move(centres)},
            {"buttons", ButtonPoints(game, current.Root(), current.CurrentPopups, area)},
            {"popups", std::move(popups)}};
}

class StateFileWriter {
public:
    StateFileWriter(const std::filesystem::path& path, const online::BackendServices& backend)
        : sections_(sim::AppDumpSections(&backend)) {
        if (!path.empty()) {
            out_.open(path, std::ios::trunc);
            if (!out_) {
                log::Error("cannot write the state file " + path.string());
            }
        }
    }

    // Writes a line each time the level comes to rest with the player to act, or another screen
    // settles after a change, and again when the popups change while it rests.
    void Update(play::GameAssembly& game, render::ScreenRect area) {
        ui::BaseScreen* current = game.CurrentScreen();
        play::GameScreen* screen = game.Screen();
        const bool resting = current != nullptr &&
                             (screen == nullptr || screen->HasPregameEnded()) &&
                             game.Engine().tweens.ActiveCount() == 0 && game.IsGameIdle();
        if (!out_ || !resting) {
            resting_ = false;
            return;
        }
        std::vector<std::string> popups = game.OpenPopups();
        // A popup that fills in while open (the leaderboard) changes its screen's sections.
        nlohmann::ordered_json sections = nlohmann::ordered_json::object();
        sections_.Add(*current, sections);
        if (resting_ && popups == popups_ && current->Name() == screenName_ &&
            sections == sectionsShown_) {
            return;
        }
        nlohmann::ordered_json state =
            screen != nullptr
                ? nlohmann::ordered_json::parse(sim::DumpState(*screen, screen->EventLog().Take()))
                : nlohmann::ordered_json::object();
        state["current"] = current->Name();
        for (const auto& [key, value] : sections.items()) {
            state[key] = value;
        }
        state["popups"] = popups;
        state["screen"] = ScreenLayout(game, *current, area);
        out_ << state.dump() << std::endl;
        resting_ = true;
        popups_ = std::move(popups);
        screenName_ = current->Name();
        sectionsShown_ = std::move(sections);
    }

private:
    std::ofstream out_;
    bool resting_ = false;
    std::vector<std::string> popups_;
    std::string screenName_;
    nlohmann::ordered_json sectionsShown_;
    sim::DumpSections sections_;
};

}  // namespace

std::vector<std::string> FirstScreenAtlases(const GameOptions& options) {
    if (!options.levelNumber && options.levelPath.empty()) {
        return {"home_backdrop", "ui_home"};
    }
    // The game screen: the board, its interface and the chapter's backdrop (known here only for
    // a level given by number; a level file's is decoded when first drawn).
    std::vector<std::string> atlases = {"board", "ui", "ui_home"};
    if (options.levelNumber) {
        const std::vector<std::string> backdrops =
            play::BackgroundChanger::DefaultLooks().backgroundList;
        const int chapter =
            std::clamp((*options.levelNumber - 1) / play::BackgroundChanger::kLevelsPerChapter, 0,
                       static_cast<int>(backdrops.size()) - 1);
        atlases.push_back(backdrops[static_cast<std::size_t>(chapter)]);
    }
    return atlases;
}

int RunWindowGame(const GameOptions& options, render::Window& window, prefs::Preferences& store,
                  std::chrono::steady_clock::time_point launched,
                  const WindowGameObserver& observer, const DeveloperPanelFactory& developerPanel) {
    std::shared_ptr<const board::GameConfiguration> config =
        board::FileUtils::LoadGameConfiguration();
    if (!config) {
        return 1;  // already logged, naming the file and the field
    }
    const std::shared_ptr<board::LevelLibrary> levels =
        board::FileUtils::NewLevelLibrary(options.levelsDir);
    std::optional<int> levelNumber;
    try {
        levelNumber = ChooseLevel(options, *levels);
    } catch (const std::exception& error) {
        log::Error(error.what());
        return 1;
    }

    // A window wider than a portrait screen keeps the game in a portrait middle.
    const render::ScreenSize screen = render::GameArea(window.DrawableSize()).Size();
    economy::SystemClock clock;
    desktop::XdgUrlOpener urlOpener;
    // Without --seed the draws start from the clock.
    GameServicesStore services(options.seed.value_or(random::ClockSeed()), store);
    // With the seed in the log, a run a player reports can be played again with --seed.
    log::Info("random draws from seed " + std::to_string(services.Seed()));
    // The back end outlives the game and its screens; playfab.json of the data folder names it.
    online::BackendServices backend =
        online::CreateBackendServices(resources::DataDir(), "", nullptr, &store);
    ui::GameHelper::InstallRemoteTextureLoader(
        std::make_unique<online::HttpTextureLoader>(*backend.http));
    struct OfflineAgain {
        ~OfflineAgain() { ui::GameHelper::InstallRemoteTextureLoader(nullptr); }
    } offlineAgain;
    // Each level played is kept as a replay a developer can run headless.
    replay::ReplayRecorder recorder(resources::DataDir() / "replays");
    play::GameAssembly* recorded = nullptr;
    auto ads = std::make_unique<online::LocalAdService>(online::LocalAdOutcome::Done);
    online::LocalAdService& adService = *ads;
    play::GameAssembly game({
        .services = services.Services(),
        .config = config,
        .levels = levels,
        .levelNumber = levelNumber.value_or(1),
        .screen = screen,
        .audio = window.Audio(),
        .clock = clock,
        .analytics = std::make_unique<online::JsonlAnalyticsTransport>(),
        .ads = std::move(ads),
        .database = persistence::GameDatabaseLocation(),
        .urlOpener = &urlOpener,
        .soundSink = nullptr,
        .screens = village::AppScreenSet({.account = nullptr, .backend = &backend}),
        .onGameScreenOpening =
            [&](int number) {
                if (recorded == nullptr) {
                    return;
                }
                if (std::optional<replay::ReplayStart> start = replay::CaptureStart(
                        *recorded, number, LevelFile(options, levelNumber, number), clock)) {
                    recorder.Start(std::move(*start));
                }
            },
    });
    recorded = &game;
    if (persistence::SQLService* sql = game.Database()) {
        persistence::VersionUpdate(*sql, store, cli::LevelFileIngredientGoals(levels));
    }
    // The player watches rewarded videos as a countdown, or skips them.
    economy::CountdownVideoPresenter videoPresenter(game.Shell().Context());
    adService.SetPresenter(&videoPresenter);
    frame::Engine& engine = game.Engine();
    game.Shell().LoadSounds(resources::AssetRoot() / "sounds");
    ui::CreateBackgroundMusic(engine.scene, window.Audio(), "music_main");

    // --level plays that level at once; otherwise the game starts where a player meets it.
    if (levelNumber ? !game.OpenGameScreen()
                    : !game.OpenScreen(village::AppScreens::kFirstScreen)) {
        return 1;
    }

    // The testers' panel changes stored progress between frames; the game takes it up at the
    // next screen step.
    std::optional<std::string> panelChange;
    std::unique_ptr<devtools::DebuggerTool> debuggerTool;
    std::unique_ptr<devtools::TimeScale> timeScale;
    std::unique_ptr<render::DeveloperPanel> panel;
    if (developerPanel) {
        debuggerTool = std::make_unique<devtools::DebuggerTool>(devtools::DebuggerToolServices{
            .prefs = store,
            .sql = game.Database(),
            .gameConfig = *config,
            .goalsOf = cli::LevelFileIngredientGoals(levels),
            .onProgressChanged =
                [&panelChange](std::string_view operation) { panelChange = operation; },
        });
        timeScale = std::make_unique<devtools::TimeScale>(engine.tweens);
        panel = developerPanel(*debuggerTool, *timeScale);
        window.SetDeveloperPanel(panel.get());
    }
    const auto takePanelChange = [&] {
        if (!panelChange) {
            return;
        }
        recorder.BeforePanelChange(game);
        cli::TakeUpPanelChange(game, *panelChange);
        panelChange.reset();
    };

    // While the player confirms a Facebook sign-in code in the browser, the game holds still.
    if (backend.facebook) {
        backend.facebook->SetTimeScaleSetter([&engine, &timeScale](float scale) {
            // The testers' panel forces its own scale each frame: the pause goes through it.
            if (timeScale) {
                timeScale->timeScale = scale;
            }
            engine.tweens.SetTimeScale(scale);
        });
    }
    struct LetGoOfTimeScale {
        online::FBManager* fbm;
        ~LetGoOfTimeScale() {
            if (fbm != nullptr) {
                fbm->SetTimeScaleSetter({});
            }
        }
    } letGoOfTimeScale{backend.facebook.get()};

    StateFileWriter stateFile(options.stateFile, backend);
    render::ScreenSize laidOut = screen;
    frame::FrameHooks hooks;
    hooks.updateScreens = [&](float dt) {
        recorder.BeginFrame(game, dt, clock.Now());
        if (engine.camera.screen.width != laidOut.width ||
            engine.camera.screen.height != laidOut.height) {
            laidOut = engine.camera.screen;
            game.Shell().SetScreenSize(laidOut);
        }
        takePanelChange();
        if (timeScale) {
            timeScale->Update();
        }
        game.Update(dt);
        recorder.EndFrame(game);
        stateFile.Update(game, render::GameArea(window.DrawableSize()));
        if (observer) {
            observer(game);
        }
    };

    AppVisibility visibility;
    WindowLoopOptions loop;
    loop.onWindowEvents = [&](const render::WindowEvents& events) {
        if (const std::optional<bool> shown = visibility.Update(events)) {
            if (play::GameScreen* current = game.Screen()) {
                current->OnApplicationPause(!*shown);
                recorder.Event(*shown ? replay::AppEvent::Resume : replay::AppEvent::Pause);
            }
            if (backend.facebook) {
                backend.facebook->OnVisibilityChanged(*shown);
            }
        }
        if (events.backPressed) {
            if (game.Screen() != nullptr) {
                recorder.Event(replay::AppEvent::Back);
            }
            if (ui::BaseScreen* current = game.Shell().Manager().Current()) {
                current->OnBackPressed();
            }
        }
    };
    if (!options.screenshot.empty()) {
        loop.screenshot = options.screenshot;
        loop.screenshotAfterSeconds = options.screenshotAfter;
    }
    // Answers must be taken in while they come, not at the next input.
    loop.busy = [&] { return game.NeedsFrames() || backend.RequestsUnderWay() > 0; };
    loop.nextDue = [&]() -> std::optional<double> {
        // Clocks on screen (the next life's countdown) tick with the seconds of the clock the
        // lives read; a little after the tick, so the new second has begun.
        const double now = std::chrono::duration<double>(clock.Now().time_since_epoch()).count();
        std::optional<double> next = 1.0 - (now - std::floor(now)) + 0.001;
        if (const std::optional<double> hint = game.NextEventHint(); hint && *hint < *next) {
            next = hint;
        }
        // The Facebook sign-in's next poll of a shown code.
        if (const double wait = backend.facebook ? backend.facebook->SecondsToNextWait() : -1.0;
            wait >= 0.0 && wait < *next) {
            next = wait;
        }
        return next;
    };
    loop.launched = launched;
    loop.screenShape = &services.Services().screen;
    const WindowLoopResult result = RunWindowLoop(window, engine, hooks, loop);
    window.SetDeveloperPanel(nullptr);
    recorder.Finish(game);
    if (result.quitRequested) {
        // Closing the window, SIGTERM and Alt+F4 quit the application: a level left open costs
        // its life, and the store is on disk before the process goes.
        if (play::GameScreen* current = game.Screen()) {
            current->OnApplicationQuit();
        }
    }
    store.Flush();
    if (options.stats) {
        std::printf("first frame: %.0f ms after launch\n%s\n", result.firstFrameSeconds * 1000.0,
                    window.Stats().Report().c_str());
    }
    return result.exitCode;
}

}  // namespace cf::app
