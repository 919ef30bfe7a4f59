#include "app/game/window_game.h"

#include <cmath>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/sim/state_dump.h"
#include "app/window/window_loop.h"
#include "board/file_utils.h"
#include "board/gameplay_constants.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/resources/paths.h"
#include "systems/board_session.h"
#include "ui/background_music.h"
#include "ui/game_helper.h"
#include "ui/popup_library.h"
#include "ui/sound_collection.h"
#include "ui/sound_system.h"
#include "ui/ui_shell.h"

namespace cf::app {
namespace {

constexpr int kBackdropOrder = -100;

int ChooseLevel(const GameOptions& options) {
    if (!options.levelPath.empty()) {
        return board::FileUtils::RegisterLevel(options.levelPath)->Number;
    }
    if (options.levelNumber) {
        return *options.levelNumber;
    }
    const int next =
        prefs::Current().GetInt(std::string(board::GameplayConstants::NextLevelPrefKey), 1);
    return board::FileUtils::FileExists("Levels/" + std::to_string(next)) ? next : 1;
}

// Covers the camera's whole view at the backdrop's own proportions, whatever the window's aspect.
// It lives in the world, behind the board, so it is drawn before the pieces.
void FitBackdrop(scene::Scene& scene, scene::ObjectId backdrop, const render::Camera& camera) {
    scene::Sprite* sprite = scene.GetComponent<scene::Sprite>(backdrop);
    if (!sprite) {
        return;
    }
    const float scale = std::max(camera.VisibleWidth() / 1280.0f, camera.VisibleHeight() / 1920.0f);
    sprite->width = 1280.0f * scale;
    sprite->height = 1920.0f * scale;
    scene.SetWorldPosition(backdrop, {camera.center.x, camera.center.y, 0.0f});
}

// Where each cell's centre is in the window's pixels, so an outside driver can aim at cells.
nlohmann::ordered_json ScreenLayout(systems::BoardSession& session) {
    const render::Camera& camera = session.Engine().camera;
    nlohmann::ordered_json centres = nlohmann::ordered_json::array();
    const board::BoardArrays& board = session.Board();
    for (int y = 0; y < board.Height; ++y) {
        for (int x = 0; x < board.Width; ++x) {
            const render::Vec2 point = session.CellScreenPoint(x, y);
            centres.push_back({std::lround(point.x), std::lround(point.y)});
        }
    }
    return {{"width", camera.screen.width},
            {"height", camera.screen.height},
            {"cellCentres", std::move(centres)}};
}

class StateFileWriter {
public:
    explicit StateFileWriter(const std::filesystem::path& path) {
        if (!path.empty()) {
            out_.open(path, std::ios::trunc);
            if (!out_) {
                log::Error("cannot write the state file " + path.string());
            }
        }
    }

    // Writes a line each time the board comes to rest.
    void Update(systems::BoardSession& session) {
        const bool idle = session.IsIdle();
        if (out_ && idle && !wasIdle_) {
            nlohmann::ordered_json state =
                nlohmann::ordered_json::parse(sim::DumpState(session, session.EventLog().Take()));
            state["screen"] = ScreenLayout(session);
            out_ << state.dump() << std::endl;
        }
        wasIdle_ = idle;
    }

private:
    std::ofstream out_;
    bool wasIdle_ = false;
};

}  // namespace

int RunWindowGame(const GameOptions& options, render::Window& window,
                  std::chrono::steady_clock::time_point launched) {
    std::shared_ptr<const board::GameConfiguration> config =
        board::FileUtils::LoadGameConfiguration();
    if (!config) {
        return 1;  // already logged, naming the file and the field
    }
    int levelNumber = 0;
    try {
        levelNumber = ChooseLevel(options);
    } catch (const std::exception& error) {
        log::Error(error.what());
        return 1;
    }

    const render::ScreenSize screen = window.DrawableSize();
    ui::GameHelper::SetScreenSize(screen.width, screen.height);
    systems::BoardSession session(config, {.screen = screen});
    frame::Engine& engine = session.Engine();

    ui::UiShell shell(engine.scene, engine.tweens, engine.sequencer, window.Audio(), screen);
    const std::filesystem::path sounds = resources::AssetRoot() / "sounds";
    shell.LoadSounds(sounds);
    ui::SoundSystem soundSystem(shell.Context(), shell.Context().soundCollections);
    soundSystem.Start();
    ui::ScopedSoundSink soundScope(soundSystem);
    ui::CreateBackgroundMusic(engine.scene, window.Audio(), "music_main");

    const scene::ObjectId backdrop = engine.scene.Create("Backdrop");
    engine.scene.AddComponent(backdrop,
                              scene::Sprite{.sprite = "backdrop", .sortingOrder = kBackdropOrder});

    if (!session.StartLevel(levelNumber)) {
        return 1;
    }

    StateFileWriter stateFile(options.stateFile);
    render::ScreenSize laidOut{};
    frame::FrameHooks hooks;
    hooks.updateScreens = [&](float dt) {
        if (engine.camera.screen.width != laidOut.width ||
            engine.camera.screen.height != laidOut.height) {
            laidOut = engine.camera.screen;
            shell.SetScreenSize(laidOut);
        }
        FitBackdrop(engine.scene, backdrop, engine.camera);
        shell.Update(dt, engine.pointer);
        if (shell.PointerTaken()) {
            engine.pointer = {};
        }
        session.UpdateScreens(dt);
        stateFile.Update(session);
    };

    WindowLoopOptions loop;
    if (!options.screenshot.empty()) {
        loop.screenshot = options.screenshot;
        loop.screenshotAfterSeconds = options.screenshotAfter;
    }
    loop.busy = [&] { return !session.IsIdle(); };
    loop.launched = launched;
    const WindowLoopResult result = RunWindowLoop(window, engine, hooks, loop);
    if (options.stats) {
        std::printf("first frame: %.0f ms after launch\n%s\n", result.firstFrameSeconds * 1000.0,
                    window.Stats().Report().c_str());
    }
    return result.exitCode;
}

}  // namespace cf::app
