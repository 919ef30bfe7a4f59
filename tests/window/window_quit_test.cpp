// Quitting and pausing the window game follow the application rules of the headless game: a level
// left open when the application quits costs a life, one paused (minimised or without focus) holds
// the life back until it returns, and the preferences are on disk when the game returns.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "app/game/game_options.h"
#include "app/game/window_game.h"
#include "platform/random/random.h"
#include "play/game_assembly.h"
#include "window/virtual_window.h"
#include "window/window_game_driver.h"

namespace cf::test {
namespace {

using Events = std::function<void(render::WindowEvents&)>;

struct QuitCase {
    const char* name;
    // In order, a second apart from 3 s into the level; the game quits a second after the last.
    std::vector<Events> events;
    std::vector<int> livesAfterEach;  // the live balance a moment after each event
    int storedLives;                  // on disk once the game has returned
};

const Events kMinimise = [](render::WindowEvents& e) { e.wentToBackground = true; };
const Events kRestore = [](render::WindowEvents& e) { e.cameToForeground = true; };
const Events kFocusLost = [](render::WindowEvents& e) { e.focusLost = true; };
const Events kFocusGained = [](render::WindowEvents& e) { e.focusGained = true; };

class WindowQuit : public ::testing::TestWithParam<QuitCase> {};

TEST_P(WindowQuit, FollowsTheApplicationRules) {
    const QuitCase& c = GetParam();
    GameFolder folder;
    folder.Prefs().SetInt("num_lives", 5);
    folder.Prefs().SetInt("next_level", kWinLevelNumber);
    folder.Prefs().SetString("game_version", "1.1.0");
    folder.Prefs().Flush();

    VirtualWindow window(true);
    play::GameAssembly* game = nullptr;
    std::vector<int> lives;
    double time = 3.0;
    for (const Events& event : c.events) {
        window.At(time, [event](render::FrameInput& input) { event(input.events); });
        window.At(time + 0.5, [&](render::FrameInput&) {
            lives.push_back(game != nullptr ? folder.Prefs().GetInt("num_lives") : -1);
        });
        time += 1.0;
    }
    window.At(time, [](render::FrameInput& input) { input.events.quitRequested = true; });

    app::GameOptions options;
    options.levelPath = kWinLevelPath;
    options.seed = 3;
    const int code =
        app::RunWindowGame(options, window, folder.Prefs(), std::chrono::steady_clock::now(),
                           [&](play::GameAssembly& g) { game = &g; });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(lives, c.livesAfterEach);
    prefs::Preferences stored(folder.Dir() / prefs::FileName);
    EXPECT_EQ(stored.GetInt("num_lives"), c.storedLives);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowQuit,
    ::testing::Values(
        QuitCase{"QuitMidLevel", {}, {}, 4}, QuitCase{"MinimisedThenQuit", {kMinimise}, {4}, 4},
        QuitCase{"MinimisedRestoredThenQuit", {kMinimise, kRestore}, {4, 5}, 4},
        QuitCase{"FocusLostThenQuit", {kFocusLost}, {4}, 4},
        QuitCase{"FocusBackThenQuit", {kFocusLost, kFocusGained}, {4, 5}, 4},
        // Minimised without focus is one pause: the life is held back once.
        QuitCase{"MinimisedAndUnfocused", {kFocusLost, kMinimise, kRestore}, {4, 4, 4}, 4}),
    [](const ::testing::TestParamInfo<QuitCase>& param) { return param.param.name; });

}  // namespace
}  // namespace cf::test
