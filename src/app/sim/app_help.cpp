#include "app/sim/app_help.h"

#include <string_view>
#include <utility>
#include <vector>

#include "app/sim/sim_buttons.h"
#include "play/game_screen.h"
#include "village/home_screen.h"
#include "village/main_screen.h"

namespace cf::sim {
namespace {

std::string Row(std::string_view owner, const std::vector<std::string>& buttons) {
    std::string row = "  " + std::string(owner);
    row.resize(std::max<std::size_t>(row.size() + 1, 21), ' ');
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        row += (i == 0 ? "" : " ") + buttons[i];
    }
    return row + '\n';
}

}  // namespace

std::string AppButtonHelp() {
    const std::vector<std::pair<std::string_view, std::vector<std::string>>> rows = {
        {village::HomeScreen::kScreenName, village::HomeScreen::ButtonNames()},
        {village::MainScreen::kScreenName, village::MainScreen::ButtonNames()},
        {"LevelScreen", {"level/<n>", "home", "shop", "cake", "ranking", "video", "settings"}},
        {play::GameScreen::kScreenName, play::GameScreen::ButtonNames()},
        {"StartGamePopup", {"play", "close", "FiveMove", "MagicRainbow", "SuperBomb"}},
        {"HomeSettingsPopup", {"music", "sound", "back", "close"}},
        {"MainSettingsPopup", {"music", "sound", "back", "close"}},
        {"LevelSettingsPopup", {"music", "sound", "back", "close"}},
        {"RatePopup", {"rate", "close"}},
        {"RankingPopup", {"share", "close"}},
        {"FacebookLoginPopup", {"open", "cancel", "close"}},
        {"CakeLibraryPopup", {"cake/<n>", "upgrade", "scrollUp", "scrollDown", "close"}},
    };
    std::string help = "Buttons of the screens (while current) and of the popups they open:\n";
    for (const auto& [owner, buttons] : rows) {
        help += Row(owner, buttons);
    }
    return help + kButtonHelp;
}

}  // namespace cf::sim
