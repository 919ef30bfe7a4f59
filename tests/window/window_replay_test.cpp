// Replays of window play: each level played in the window game is recorded, and playing the
// recording headless ends on the board the window left, through pauses, Esc, a restart and a
// winning chain, and for a level reached from the home screen (its game screen made mid-frame
// behind a change of screen).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game/game_options.h"
#include "app/replay/replay_file.h"
#include "app/replay/replay_player.h"
#include "platform/random/random.h"
#include "ui/popup_kit.h"
#include "window/window_game_driver.h"

namespace cf::test {
namespace {

std::vector<std::filesystem::path> Replays(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> replays;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".replay") {
            replays.push_back(entry.path());
        }
    }
    std::sort(replays.begin(), replays.end());
    return replays;
}

std::string FinalState(const std::filesystem::path& replay) {
    std::ifstream in(replay.string() + std::string(replay::kFinalSuffix));
    std::string line;
    std::getline(in, line);
    return line;
}

TEST(WindowReplay, PlaysBackToTheBoardTheWindowLeft) {
    GameFolder folder;
    folder.Prefs().SetInt("num_lives", 5);
    folder.Prefs().SetInt("next_level", kWinLevelNumber);
    folder.Prefs().SetString("game_version", "1.1.0");
    folder.Prefs().SetString("playfab_device_id", "secret-device");
    folder.Prefs().Flush();

    VirtualWindow window(true);
    Player player(window);
    window.At(2.0, [](render::FrameInput& input) { input.events.focusLost = true; });
    window.At(2.5, [](render::FrameInput& input) { input.events.focusGained = true; });
    player.BackAt(3.0);
    player.Tap(4.0, "GameSettingsPopup", "restart");
    player.Tap(5.0, "ConfirmationPopup", "accept");
    player.Swipe(10.0, {{0, 3}, {1, 3}, {2, 3}});
    player.QuitAt(17.0);
    app::GameOptions options;
    options.levelPath = kWinLevelPath;
    options.seed = 11;
    ASSERT_EQ(app::RunWindowGame(options, window, folder.Prefs(), std::chrono::steady_clock::now(),
                                 player.Observer()),
              0);

    // The restart happens on the same game screen: one play, one replay.
    const std::vector<std::filesystem::path> replays = Replays(folder.Dir() / "replays");
    ASSERT_EQ(replays.size(), 1u);
    const replay::Replay recorded = replay::ReadReplayFile(replays[0]);
    // What signs the player in is not sent along; the rest of the store is.
    std::set<std::string> keys;
    for (const prefs::Entry& entry : recorded.start.prefs) {
        keys.insert(entry.key);
    }
    EXPECT_FALSE(keys.contains("playfab_device_id"));
    EXPECT_TRUE(keys.contains("next_level"));
    const replay::ReplayOutcome outcome = replay::PlayReplay(recorded, replays[0].string());
    EXPECT_EQ(outcome.framesPlayed, static_cast<int>(recorded.frames.size()));
    EXPECT_EQ(outcome.finalState, FinalState(replays[0]));
    const nlohmann::json final = nlohmann::json::parse(FinalState(replays[0]));
    EXPECT_EQ(final["state"], "won");
    // The frames the window slept through are single long steps.
    const auto longest = std::max_element(
        recorded.frames.begin(), recorded.frames.end(),
        [](const replay::ReplayFrame& a, const replay::ReplayFrame& b) { return a.dt < b.dt; });
    EXPECT_GT(longest->dt, 0.1f);
}

// A tap on a button of the current screen (not of a popup): the home screen's, the map's.
void TapScreenButton(VirtualWindow& window, play::GameAssembly*& game, double time,
                     std::string button) {
    auto point = std::make_shared<render::Vec2>();
    window.At(time, [&game, &window, button, point](render::FrameInput& input) {
        ui::BaseScreen* current = game == nullptr ? nullptr : game->CurrentScreen();
        const scene::ObjectId id =
            current == nullptr ? scene::kNullObject
                               : ui::kit::FindButton(game->Engine().scene, current->Root(), button);
        if (id.IsNull()) {
            ADD_FAILURE() << "no button " << button << " at " << window.Now();
            return;
        }
        const ui::Vec2 centre = play::ElementCentre(game->Engine().scene, id);
        *point = game->Shell().Context().canvas.CanvasToScreen(centre);
        VirtualWindow::PressAt(input, *point);
    });
    window.At(time + 0.05,
              [point](render::FrameInput& input) { VirtualWindow::ReleaseAt(input, *point); });
}

TEST(WindowReplay, FollowsALevelOpenedFromTheMapAndEndsWhenItIsLeft) {
    GameFolder folder;
    folder.Prefs().SetString("game_version", "1.1.0");
    folder.Prefs().Flush();

    VirtualWindow window(true);
    Player player(window);
    play::GameAssembly* game = nullptr;
    TapScreenButton(window, game, 2.0, "play");
    TapScreenButton(window, game, 4.0, "map");
    TapScreenButton(window, game, 6.0, "level/1");
    player.Tap(8.0, "StartGamePopup", "play");
    player.Swipe(12.0, {{0, 3}, {1, 3}, {2, 3}});
    player.Tap(19.0, "WinPopup", "continue");
    std::string screenAtQuit;
    window.At(23.0, [&](render::FrameInput& input) {
        screenAtQuit = game->CurrentScreenName();
        input.events.quitRequested = true;
    });
    app::GameOptions options;
    options.seed = 5;
    options.levelsDir = CRUMBFOLD_WINDOW_TEST_DATA "/../data/app_levels";
    const app::WindowGameObserver observe = player.Observer();
    ASSERT_EQ(app::RunWindowGame(options, window, folder.Prefs(), std::chrono::steady_clock::now(),
                                 [&](play::GameAssembly& g) {
                                     game = &g;
                                     observe(g);
                                 }),
              0);
    EXPECT_EQ(screenAtQuit, "LevelScreen");

    const std::vector<std::filesystem::path> replays = Replays(folder.Dir() / "replays");
    ASSERT_EQ(replays.size(), 1u);
    const replay::Replay recorded = replay::ReadReplayFile(replays[0]);
    EXPECT_EQ(recorded.start.levelNumber, 1);
    const replay::ReplayOutcome outcome = replay::PlayReplay(recorded, replays[0].string());
    EXPECT_EQ(outcome.finalState, FinalState(replays[0]));
    EXPECT_EQ(nlohmann::json::parse(FinalState(replays[0]))["state"], "won");
}

}  // namespace
}  // namespace cf::test
