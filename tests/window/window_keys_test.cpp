// Esc in the window game: it closes the top popup as its close button would, leaves a popup the
// player must answer, and with no popup open during a level it pauses.
#include <gtest/gtest.h>

#include "app/game/game_options.h"
#include "platform/random/random.h"
#include "window/window_game_driver.h"

namespace cf::test {
namespace {

using Popups = std::vector<std::string>;

TEST(WindowKeys, EscClosesTheTopPopupOrPausesAndLeavesTheWinPopup) {
    GameFolder folder;
    folder.Prefs().SetInt("next_level", kWinLevelNumber);
    folder.Prefs().SetString("game_version", "1.1.0");
    folder.Prefs().Flush();
    VirtualWindow window(true);
    Player player(window);
    player.BackAt(3.0);
    player.NotePopupsAt(4.0);
    player.BackAt(5.0);
    player.NotePopupsAt(6.0);
    // The pause popup again, and over it the restart confirmation: Esc closes only that.
    player.BackAt(7.0);
    player.Tap(8.0, "GameSettingsPopup", "restart");
    player.NotePopupsAt(9.0);
    player.BackAt(10.0);
    player.NotePopupsAt(11.0);
    player.BackAt(12.0);
    player.NotePopupsAt(13.0);
    player.Swipe(15.0, {{0, 3}, {1, 3}, {2, 3}});
    player.NotePopupsAt(21.0);
    player.BackAt(21.5);
    player.NotePopupsAt(23.0);
    player.QuitAt(24.0);
    app::GameOptions options;
    options.levelPath = kWinLevelPath;
    options.seed = 7;
    EXPECT_EQ(app::RunWindowGame(options, window, folder.Prefs(), std::chrono::steady_clock::now(),
                                 player.Observer()),
              0);
    const std::map<double, Popups> expected{
        {4.0, {"GameSettingsPopup"}},
        {6.0, {}},
        {9.0, {"ConfirmationPopup", "GameSettingsPopup"}},
        {11.0, {"GameSettingsPopup"}},
        {13.0, {}},
        {21.0, {"WinPopup"}},
        {23.0, {"WinPopup"}},
    };
    EXPECT_EQ(player.popupsAt, expected);
}

}  // namespace
}  // namespace cf::test
