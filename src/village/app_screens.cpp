#include "village/app_screens.h"

#include "board/file_utils.h"
#include "board/level_difficulty.h"
#include "online/facebook_manager.h"
#include "online/playfab_account.h"
#include "systems/game_progression_system.h"
#include "ui/game_helper.h"
#include "village/building_upgrade_popup.h"
#include "village/cake_library_popup.h"
#include "village/facebook_login_popup.h"
#include "village/home_screen.h"
#include "village/level_screen.h"
#include "village/main_screen.h"
#include "village/ranking_popup.h"

namespace cf::village {

namespace {

std::unique_ptr<online::PlayerAccount> ChooseAccount(AppScreensOptions& options) {
    if (options.account) {
        return std::move(options.account);
    }
    online::BackendServices* backend = options.backend;
    if (backend != nullptr && backend->controller && backend->controller->IsActive()) {
        online::FacebookHooks facebook;
        if (backend->facebook && backend->facebook->IsActive()) {
            facebook = online::FacebookHooksFor(*backend->facebook);
        }
        return std::make_unique<online::PlayFabAccount>(*backend->controller, std::move(facebook));
    }
    return std::make_unique<online::SignedOutAccount>();
}

}  // namespace

AppScreens::AppScreens(play::GameAssembly& game, AppScreensOptions options)
    : backend_(options.backend), account_(ChooseAccount(options)), stars_(game.Services().prefs) {
    // Without a back end the popup still opens, and stays empty.
    village::RankingServices ranking;
    if (backend_ != nullptr) {
        ranking.controller = backend_->controller.get();
        ranking.http = backend_->http.get();
    }
    village::RegisterRankingPopup(game.Shell().Popups(), ranking);
    // The Facebook code shows over whichever screen the player is on when it arrives.
    if (backend_ != nullptr && backend_->facebook) {
        online::FBManager& fbm = *backend_->facebook;
        village::RegisterFacebookLoginPopup(game.Shell().Popups(), &fbm);
        ui::ScreenManager& manager = game.Shell().Manager();
        village::OpenLoginPopupOnPrompt(fbm, [&manager] { return manager.Current(); });
    }
    ui::ScreenLibrary& screens = game.Shell().Screens();
    catalogue_ = LoadShippedCatalogue();
    RegisterVillagePopups(game.Shell().Popups(), catalogue_, &game.Coins());
    RegisterCakeLibraryPopup(game.Shell().Popups(), catalogue_);
    screens.Register(
        std::string(HomeScreen::kScreenName),
        [this](ui::UiContext& ui) { return std::make_unique<HomeScreen>(ui, *account_); },
        options.loadFrames);
    screens.Register(
        std::string(MainScreen::kScreenName),
        [this, &game](ui::UiContext& ui) {
            return std::make_unique<MainScreen>(ui, MainScreenServices{
                                                        .config = game.Config(),
                                                        .coins = game.Coins(),
                                                        .lives = game.Lives(),
                                                        .stars = stars_,
                                                        .clock = game.Clock(),
                                                        .catalogue = catalogue_,
                                                        .pointer = &game.Engine().pointer,
                                                    });
        },
        options.loadFrames);
    // The hard-level marks are read once: the table only changes with the shipped files.
    difficulty_ = board::LoadShippedDifficulty();
    screens.Register(
        std::string(LevelScreen::kName),
        [this, &game](ui::UiContext& ui) {
            frame::Engine& engine = game.Engine();
            return std::make_unique<LevelScreen>(
                ui, LevelScreenServices{
                        .gameConfig = game.Config(),
                        .coins = game.Coins(),
                        .lives = game.Lives(),
                        .clock = game.Clock(),
                        .pointer = engine.pointer,
                        .difficulty = difficulty_,
                        .levelExists =
                            [&game](std::string_view resource) {
                                return board::FileUtils::FileExists(*game.Levels(), resource);
                            },
                        .facebookAvatar = [this] { return FacebookAvatar(); },
                        .comingFromLevelScreen = [&engine] { ComingFromLevelScreen(engine); },
                    });
        },
        options.loadFrames);
}

AppScreens::~AppScreens() {
    if (backend_ != nullptr && backend_->facebook) {
        backend_->facebook->onPromptChanged = {};
    }
}

void AppScreens::Update(float /*dt*/) {
    if (backend_ != nullptr) {
        backend_->Poll();
    }
    ui::GameHelper::PollRemoteTextures();
}

std::string AppScreens::FacebookAvatar() const {
    if (backend_ == nullptr || !backend_->controller || !backend_->controller->LoggedIn() ||
        !backend_->facebook || !backend_->facebook->avatarImage) {
        return {};
    }
    return backend_->facebook->avatarImage->sprite;
}

void AppScreens::ComingFromLevelScreen(frame::Engine& engine) {
    ecs::SystemScheduler& systems = engine.systems;
    auto* progression = systems.TryGet<systems::GameProgressionSystem>();
    if (progression == nullptr) {
        // The game screen adds the rest of the board's systems beside it.
        progression = &systems.Add<systems::GameProgressionSystem>(ecs::SystemGroup::Simulation);
    }
    progression->IsPlayerComingFromLevelScreen = true;
}

play::ScreenSetFactory AppScreenSet(AppScreensOptions options) {
    auto shared = std::make_shared<AppScreensOptions>(std::move(options));
    return [shared](play::GameAssembly& game) -> std::unique_ptr<play::ScreenSet> {
        return std::make_unique<AppScreens>(game, std::move(*shared));
    };
}

}  // namespace cf::village
