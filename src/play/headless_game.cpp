#include "play/headless_game.h"

#include "board/file_utils.h"
#include "economy/shop/shop_popups.h"
#include "online/firebase_manager.h"
#include "online/game_ads.h"
#include "online/memory_analytics_transport.h"
#include "persistence/sql_service.h"
#include "platform/log/log.h"
#include "play/game_screen.h"
#include "play/in_level_interface.h"
#include "play/popups/level_popups.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "ui/animated_button.h"
#include "ui/game_helper.h"

namespace cf::play {

HeadlessGame::HeadlessGame(HeadlessGameOptions options)
    : options_(std::move(options)),
      driver_(engine_, options_.frameSeconds),
      clock_(options_.clockStart),
      coins_(options_.config),
      shell_(engine_.scene, engine_.tweens, engine_.sequencer, audio_, options_.screen) {
    engine_.camera.screen = options_.screen;
    ui::GameHelper::SetScreenSize(options_.screen.width, options_.screen.height);

    auto transport = std::make_unique<online::MemoryAnalyticsTransport>();
    analytics_ = transport.get();
    firebase_ = online::FirebaseManager::Create(std::move(transport), engine_.sequencer);
    auto adService = std::make_unique<online::LocalAdService>(options_.ads);
    adService_ = adService.get();
    ads_ = online::GameAds::Create(std::move(adService), engine_.sequencer);
    if (!firebase_ || !ads_) {
        log::Error(
            "HeadlessGame: another analytics or advert instance is registered; this run "
            "reports to it");
    }
    if (options_.database) {
        sql_ = persistence::SQLService::Create(*options_.database);
    }

    RegisterLevelPopups(shell_.Popups(), {.gameConfig = options_.config, .coinsSystem = &coins_});
    economy::RegisterShopPopups(shell_.Popups(),
                                {.gameConfig = options_.config, .coinsSystem = &coins_});
    shell_.Screens().Register(std::string(GameScreen::kScreenName), [this](ui::UiContext& ui) {
        GameScreenServices services{
            .engine = engine_,
            .config = options_.config,
            .coins = coins_,
            .lives = lives_,
            .clock = clock_,
            .sql = sql_.get(),
            .levels = [this](int number) -> std::shared_ptr<board::LevelData> {
                if (auto it = providedLevels_.find(number); it != providedLevels_.end()) {
                    return it->second;
                }
                return board::FileUtils::LoadLevel(number);
            },
            .exitScreen = "LevelScreen",
            .soundSink = &sounds_,
        };
        return std::make_unique<GameScreen>(ui, std::move(services), options_.levelNumber);
    });
    // Leaving the level lands on a screen with nothing to play.
    const std::string exit = "LevelScreen";
    shell_.Screens().Register(
        exit, [exit](ui::UiContext& ui) { return std::make_unique<ui::BaseScreen>(ui, exit); });

    driver_.SetHooks(
        {.updateScreens = [this](float dt) { shell_.Update(dt, engine_.pointer); }, .render = {}});
    driver_.SetIdleCondition([this] { return GameIdle(); });
    driver_.SetNextEventHint([this]() -> std::optional<double> {
        const GameScreen* screen = Screen();
        return screen == nullptr ? std::nullopt : screen->NextEventHint();
    });
}

HeadlessGame::~HeadlessGame() {
    // The screen goes while the services it reports to are still here.
    shell_.Manager().Open("LevelScreen");
    ui::SoundPlayer::SetSink(nullptr);
}

void HeadlessGame::ProvideLevel(std::shared_ptr<board::LevelData> level) {
    const int number = level->Number;
    providedLevels_[number] = std::move(level);
}

bool HeadlessGame::StartLevel(double maxSeconds) {
    if (!shell_.Manager().Open(GameScreen::kScreenName)) {
        return false;
    }
    const double end = driver_.Time() + maxSeconds;
    do {
        driver_.Step();
        const GameScreen* screen = Screen();
        if (screen == nullptr || !screen->LevelData()) {
            return false;
        }
        if (screen->HasPregameEnded()) {
            return screen->Board().CellCount() > 0;
        }
    } while (driver_.Time() < end);
    log::Error("HeadlessGame: the level never handed input to the player");
    return false;
}

GameScreen* HeadlessGame::Screen() {
    return dynamic_cast<GameScreen*>(shell_.Manager().Current());
}

const std::string& HeadlessGame::CurrentScreenName() {
    return shell_.Manager().CurrentName();
}

void HeadlessGame::Frame(const input::PointerState& pointer) {
    engine_.pointer = pointer;
    driver_.Step();
}

void HeadlessGame::Frame() {
    driver_.Step();
}

void HeadlessGame::RunFor(double seconds) {
    driver_.RunFor(seconds);
}

bool HeadlessGame::RunUntilIdle(double maxSeconds) {
    return IsIdle() || driver_.RunUntilIdle(maxSeconds);
}

bool HeadlessGame::IsIdle() const {
    return driver_.IsIdle();
}

bool HeadlessGame::GameIdle() {
    if (shell_.Transitions().IsRunning()) {
        return false;
    }
    const GameScreen* screen = Screen();
    if (screen == nullptr) {
        return true;
    }
    if (screen->LoadingPopups() > 0 || !screen->IsBoardSettled()) {
        return false;
    }
    return !screen->Input().IsInputLocked() || screen->HasOpenPopup() ||
           screen->IsWaitingForPowerupTap();
}

void HeadlessGame::Click(scene::ObjectId element) {
    const ui::Vec2 centre = ElementCentre(engine_.scene, element);
    const render::Vec2 point = shell_.Context().canvas.CanvasToScreen(centre);
    input::PointerState pointer = engine_.pointer;
    pointer.x = point.x;
    pointer.y = point.y;
    pointer.wentDown = true;
    pointer.held = true;
    Frame(pointer);
    pointer.wentDown = false;
    pointer.held = false;
    pointer.wentUp = true;
    Frame(pointer);
    // The button acts after its press animation.
    RunFor(ui::AnimatedButton::ActionDelay + options_.frameSeconds);
}

std::vector<std::string> HeadlessGame::OpenPopups() {
    std::vector<std::string> names;
    const ui::BaseScreen* screen = shell_.Manager().Current();
    if (screen == nullptr) {
        return names;
    }
    for (auto it = screen->CurrentPopups.rbegin(); it != screen->CurrentPopups.rend(); ++it) {
        const ui::Popup* popup = screen->FindPopup(*it);
        if (popup == nullptr || popup->IsClosing()) {
            continue;
        }
        std::string name = popup->ResourceName;
        constexpr std::string_view kPrefix = "Popups/";
        if (name.starts_with(kPrefix)) {
            name.erase(0, kPrefix.size());
        }
        names.push_back(std::move(name));
    }
    return names;
}

scene::ObjectId HeadlessGame::FindOpenPopup(std::string_view name) {
    const ui::BaseScreen* screen = shell_.Manager().Current();
    if (screen == nullptr) {
        return scene::kNullObject;
    }
    for (auto it = screen->CurrentPopups.rbegin(); it != screen->CurrentPopups.rend(); ++it) {
        const ui::Popup* popup = screen->FindPopup(*it);
        if (popup == nullptr || popup->IsClosing()) {
            continue;
        }
        const std::string_view resource = popup->ResourceName;
        if (resource == name || resource == "Popups/" + std::string(name)) {
            return *it;
        }
    }
    return scene::kNullObject;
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
