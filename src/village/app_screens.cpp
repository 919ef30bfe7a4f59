#include "village/app_screens.h"

#include "board/level_difficulty.h"
#include "systems/game_progression_system.h"
#include "village/building_upgrade_popup.h"
#include "village/cake_library_popup.h"
#include "village/home_screen.h"
#include "village/level_screen.h"
#include "village/main_screen.h"

namespace cf::village {

AppScreens::AppScreens(play::GameAssembly& game, AppScreensOptions options)
    : account_(options.account ? std::move(options.account)
                               : std::make_unique<online::SignedOutAccount>()) {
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
                        .levelExists = {},
                        .comingFromLevelScreen = [&engine] { ComingFromLevelScreen(engine); },
                    });
        },
        options.loadFrames);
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
