#include "village/app_screens.h"

#include "village/home_screen.h"
#include "village/main_screen.h"

namespace cf::village {

AppScreens::AppScreens(play::GameAssembly& game, AppScreensOptions options)
    : account_(options.account ? std::move(options.account)
                               : std::make_unique<online::SignedOutAccount>()) {
    ui::ScreenLibrary& screens = game.Shell().Screens();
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
                                                    });
        },
        options.loadFrames);
}

play::ScreenSetFactory AppScreenSet(AppScreensOptions options) {
    auto shared = std::make_shared<AppScreensOptions>(std::move(options));
    return [shared](play::GameAssembly& game) -> std::unique_ptr<play::ScreenSet> {
        return std::make_unique<AppScreens>(game, std::move(*shared));
    };
}

}  // namespace cf::village
