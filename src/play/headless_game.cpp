#include "play/headless_game.h"

#include "online/memory_analytics_transport.h"
#include "platform/log/log.h"
#include "play/game_screen.h"
#include "play/in_level_interface.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "ui/animated_button.h"
#include "ui/game_helper.h"

namespace cf::play {

HeadlessGame::HeadlessGame(HeadlessGameOptions options)
    : options_(std::move(options)),
      services_(options_.prefs != nullptr ? GameServicesStore(options_.seed, *options_.prefs)
                                          : GameServicesStore(options_.seed)),
      clock_(options_.clockStart),
      sounds_(services_.Prefs()),
      assembly_(AssemblyOptions()),
      driver_(assembly_.Engine(), options_.frameSeconds) {
    driver_.SetHooks({.updateScreens = [this](float dt) { assembly_.Update(dt); }, .render = {}});
    driver_.SetIdleCondition([this] { return assembly_.IsGameIdle(); });
    driver_.SetNextEventHint([this] { return assembly_.NextEventHint(); });
}

GameAssemblyOptions HeadlessGame::AssemblyOptions() {
    auto transport = std::make_unique<online::MemoryAnalyticsTransport>();
    analytics_ = transport.get();
    auto adService = std::make_unique<online::LocalAdService>(options_.ads);
    adService_ = adService.get();
    return {.services = services_.Services(),
            .config = options_.config,
            .levels = options_.levels,
            .levelNumber = options_.levelNumber,
            .screen = options_.screen,
            .audio = audio_,
            .clock = clock_,
            .analytics = std::move(transport),
            .ads = std::move(adService),
            .database = options_.database,
            .soundSink = &sounds_,
            .screens = options_.screens,
            .onGameScreenOpening = {}};
}

HeadlessGame::~HeadlessGame() {
    services_.Sound().SetSink(nullptr);
}

void HeadlessGame::ProvideLevel(std::shared_ptr<board::LevelData> level) {
    assembly_.ProvideLevel(std::move(level));
}

bool HeadlessGame::StartLevel(double maxSeconds) {
    if (!assembly_.OpenGameScreen()) {
        return false;
    }
    const double end = driver_.Time() + maxSeconds;
    do {
        driver_.Step();
        const GameScreen* screen = Screen();
        if (screen == nullptr || !screen->Level()) {
            return false;
        }
        if (screen->HasPregameEnded()) {
            return screen->Board().CellCount() > 0;
        }
    } while (driver_.Time() < end);
    log::Error("HeadlessGame: the level never handed input to the player");
    return false;
}

bool HeadlessGame::StartScreen(std::string_view name) {
    if (!assembly_.OpenScreen(name)) {
        return false;
    }
    driver_.Step();
    return true;
}

GameScreen* HeadlessGame::Screen() {
    return assembly_.Screen();
}

const std::string& HeadlessGame::CurrentScreenName() {
    return assembly_.CurrentScreenName();
}

void HeadlessGame::Frame(const input::PointerState& pointer) {
    Engine().pointer = pointer;
    driver_.Step();
}

void HeadlessGame::Frame() {
    driver_.Step();
}

void HeadlessGame::Frame(float dt) {
    driver_.Step(dt);
}

bool HeadlessGame::OpenLevelScreen() {
    return assembly_.OpenGameScreen();
}

void HeadlessGame::RunFor(double seconds) {
    driver_.RunFor(seconds);
}

// A game already idle returns without a step, so no game time passes.
bool HeadlessGame::RunUntilIdle(double maxSeconds) {
    return IsIdle() || driver_.RunUntilIdle(maxSeconds);
}

bool HeadlessGame::IsIdle() const {
    return driver_.IsIdle();
}

void HeadlessGame::Click(scene::ObjectId element) {
    const ui::Vec2 centre = ElementCentre(Engine().scene, element);
    const render::Vec2 point = Shell().Context().canvas.CanvasToScreen(centre);
    input::PointerState pointer = Engine().pointer;
    pointer.x = point.x;
    pointer.y = point.y;
    pointer.wentDown = true;
    pointer.held = true;
    // Press and release need a frame each, or the button would get both edges in one update.
    Frame(pointer);
    pointer.wentDown = false;
    pointer.held = false;
    pointer.wentUp = true;
    Frame(pointer);
    // The button acts after its press animation.
    RunFor(ui::AnimatedButton::ActionDelay + options_.frameSeconds);
}

std::vector<std::string> HeadlessGame::OpenPopups() {
    return assembly_.OpenPopups();
}

scene::ObjectId HeadlessGame::FindOpenPopup(std::string_view name) {
    return assembly_.FindOpenPopup(name);
}

void HeadlessGame::AppPause() {
    if (GameScreen* screen = Screen()) {
        screen->OnApplicationPause(true);
    }
}

void HeadlessGame::AppResume() {
    if (GameScreen* screen = Screen()) {
        screen->OnApplicationPause(false);
    }
}

void HeadlessGame::AppQuit() {
    if (GameScreen* screen = Screen()) {
        screen->OnApplicationQuit();
    }
}

}  // namespace cf::play
