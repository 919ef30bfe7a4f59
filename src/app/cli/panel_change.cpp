#include "app/cli/panel_change.h"

#include <string>

#include "village/app_screens.h"

namespace cf::cli {

void TakeUpPanelChange(play::GameAssembly& game, std::string_view operation) {
    if (operation == "DeleteAllPreferences") {
        game.OpenScreen(village::AppScreens::kFirstScreen);
    } else if (game.Screen() == nullptr) {
        const std::string current = game.CurrentScreenName();
        game.OpenScreen(current);
    } else {
        game.Coins().Refresh();
    }
}

}  // namespace cf::cli
