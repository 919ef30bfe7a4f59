#include "play/game_assembly.h"

#include "board/file_utils.h"
#include "economy/shop/shop_popups.h"
#include "online/firebase_manager.h"
#include "online/game_ads.h"
#include "persistence/sql_service.h"
#include "platform/log/log.h"
#include "play/game_screen.h"
#include "play/popups/level_popups.h"
#include "systems/player_input_system.h"
#include "ui/game_helper.h"

namespace cf::play {

GameAssembly::GameAssembly(GameAssemblyOptions options)
    : config_(std::move(options.config)),
      levelNumber_(options.levelNumber),
      clock_(options.clock),
      urlOpener_(options.urlOpener),
      services_(options.services),
      soundSink_(options.soundSink),
      onGameScreenOpening_(std::move(options.onGameScreenOpening)),
      coins_(config_),
      shell_(services_, engine_.scene, engine_.tweens, engine_.sequencer, options.audio,
             options.screen) {
    engine_.camera.screen = options.screen;
    ui::GameHelper::SetScreenSize(options.screen.width, options.screen.height);

    firebase_ = online::FirebaseManager::Create(std::move(options.analytics), engine_.sequencer);
    ads_ = online::GameAds::Create(std::move(options.ads), engine_.sequencer);
    if (!firebase_ || !ads_) {
        log::Error(
            "GameAssembly: another analytics or advert instance is registered; this run "
            "reports to it");
    }
    if (options.database) {
        sql_ = persistence::SQLService::Create(*options.database);
    }

    RegisterLevelPopups(shell_.Popups(),
                        {.gameConfig = config_, .coinsSystem = &coins_, .urlOpener = urlOpener_});
    economy::RegisterShopPopups(shell_.Popups(), {.gameConfig = config_, .coinsSystem = &coins_});
    shell_.Screens().Register(std::string(GameScreen::kScreenName), [this](ui::UiContext& ui) {
        if (onGameScreenOpening_) {
            onGameScreenOpening_(levelNumber_);
        }
        GameScreenServices services{
            .engine = engine_,
            .config = config_,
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
            .exitScreen = std::string(kExitScreen),
            .soundSink = soundSink_,
        };
        return std::make_unique<GameScreen>(ui, std::move(services), levelNumber_);
    });
    if (options.screens) {
        screens_ = options.screens(*this);
    }
    const std::string exit(kExitScreen);
    if (!shell_.Screens().Exists(exit)) {
        shell_.Screens().Register(
            exit, [exit](ui::UiContext& ui) { return std::make_unique<ui::BaseScreen>(ui, exit); });
    }
}

GameAssembly::~GameAssembly() {
    // The screen goes while the services it reports to are still here.
    shell_.Manager().Close();
}

bool GameAssembly::OpenScreen(std::string_view name) {
    return shell_.Manager().Open(name);
}

ui::BaseScreen* GameAssembly::CurrentScreen() {
    return shell_.Manager().Current();
}

void GameAssembly::ProvideLevel(std::shared_ptr<board::LevelData> level) {
    // The number is read before the move empties `level`, which must not be null. Providing the
    // same number again replaces the earlier record.
    const int number = level->Number;
    providedLevels_[number] = std::move(level);
}

bool GameAssembly::OpenGameScreen() {
    return shell_.Manager().Open(GameScreen::kScreenName);
}

void GameAssembly::Update(float dt) {
    if (screens_) {
        screens_->Update(dt);
    }
    shell_.Update(dt, engine_.pointer);
}

GameScreen* GameAssembly::Screen() {
    // The cast gives null both when there is no current screen and when it is of another type.
    return dynamic_cast<GameScreen*>(shell_.Manager().Current());
}

const std::string& GameAssembly::CurrentScreenName() {
    return shell_.Manager().CurrentName();
}

bool GameAssembly::IsGameIdle() {
    if (shell_.Transitions().IsRunning()) {
        return false;
    }
    const GameScreen* screen = Screen();
    if (screen == nullptr) {
        const ui::BaseScreen* current = CurrentScreen();
        return current == nullptr || current->LoadingPopups() == 0;
    }
    if (screen->LoadingPopups() > 0 || !screen->IsBoardSettled()) {
        return false;
    }
    return !screen->Input().Flags().IsInputLocked() || screen->HasOpenPopup() ||
           screen->IsWaitingForPowerupTap();
}

bool GameAssembly::NeedsFrames() {
    if (IsGameIdle()) {
        return false;
    }
    const GameScreen* screen = Screen();
    const bool heldByIntroduction = screen != nullptr && !shell_.Transitions().IsRunning() &&
                                    screen->LoadingPopups() == 0 && screen->IsBoardSettled() &&
                                    !screen->HasPregameEnded() && screen->IsPlayingTutorial();
    return !heldByIntroduction;
}

std::optional<double> GameAssembly::NextEventHint() {
    const GameScreen* screen = Screen();
    return screen == nullptr ? std::nullopt : screen->NextEventHint();
}

std::vector<std::string> GameAssembly::OpenPopups() {
    std::vector<std::string> names;
    const ui::BaseScreen* screen = shell_.Manager().Current();
    if (screen == nullptr) {
        return names;
    }
    // Walks from the back of the list, where the top popup is, and passes over popups that are
    // already closing.
    for (auto it = screen->CurrentPopups.rbegin(); it != screen->CurrentPopups.rend(); ++it) {
        const ui::Popup* popup = screen->FindPopup(*it);
        if (popup == nullptr || popup->IsClosing()) {
            continue;
        }
        std::string name = popup->ResourceName;
        constexpr std::string_view kPrefix = "Popups/";
        // "Popups/Shop" is listed as "Shop"; a name without the prefix stays whole.
        if (name.starts_with(kPrefix)) {
            name.erase(0, kPrefix.size());
        }
        names.push_back(std::move(name));
    }
    return names;
}

scene::ObjectId GameAssembly::FindOpenPopup(std::string_view name) {
    const ui::BaseScreen* screen = shell_.Manager().Current();
    if (screen == nullptr) {
        return scene::kNullObject;
    }
    // The same walk as in OpenPopups, so of two open popups with one name the upper is returned.
    for (auto it = screen->CurrentPopups.rbegin(); it != screen->CurrentPopups.rend(); ++it) {
        const ui::Popup* popup = screen->FindPopup(*it);
        if (popup == nullptr || popup->IsClosing()) {
            continue;
        }
        const std::string_view resource = popup->ResourceName;
        // Either form matches: "Shop" and "Popups/Shop" both find the resource "Popups/Shop".
        if (resource == name || resource == "Popups/" + std::string(name)) {
            return *it;
        }
    }
    return scene::kNullObject;
}

}  // namespace cf::play
