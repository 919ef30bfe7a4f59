#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/sim/sim_buttons.h"
#include "board/file_utils.h"
#include "platform/prefs/preferences.h"
#include "platform/random/random.h"
#include "play/headless_game.h"
#include "play/in_level_interface.h"
#include "village/app_screens.h"

namespace {

using namespace cf;
using Clock = std::chrono::steady_clock;

// A press that changes screen: the presses that lead to it, then the one measured.
struct Journey {
    std::vector<std::pair<std::string, std::string>> before;
    std::pair<std::string, std::string> press;
    std::string target;
};

const std::vector<Journey>& Journeys() {
    static const std::vector<Journey> journeys = {
        {{}, {"HomeScreen", "play"}, "MainScreen"},
        {{{"HomeScreen", "play"}}, {"MainScreen", "map"}, "LevelScreen"},
        {{{"HomeScreen", "play"}, {"MainScreen", "map"}, {"LevelScreen", "level/1"}},
         {"StartGamePopup", "play"},
         "GameScreen"},
        {{{"HomeScreen", "play"}, {"MainScreen", "map"}}, {"LevelScreen", "home"}, "MainScreen"},
        {{{"HomeScreen", "play"},
          {"MainScreen", "map"},
          {"LevelScreen", "level/1"},
          {"StartGamePopup", "play"},
          {"GameScreen", "settings"},
          {"GameSettingsPopup", "quit"}},
         {"ConfirmationPopup", "accept"},
         "LevelScreen"},
    };
    return journeys;
}

bool Press(play::HeadlessGame& game, const std::pair<std::string, std::string>& button) {
    const scene::ObjectId id = sim::FindSimButton(game, button.first, button.second);
    if (id.IsNull()) {
        return false;
    }
    game.Click(id);
    game.RunUntilIdle(10.0);
    return true;
}

// From the frame a button is tapped to the first frame the next screen takes input (its change
// of screen finished), stepped at 60 frames a second as the window steps: "game_ms" is that time
// in frames, "slowest_frame_ms" the longest one frame took to compute here (the new screen's
// construction falls in one). The change takes game_ms as long as the slowest frame fits in
// 16.7 ms.
void BM_ScreenChange(benchmark::State& state) {
    const Journey& journey = Journeys()[static_cast<std::size_t>(state.range(0))];
    double gameSeconds = 0.0;
    double slowest = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        prefs::Preferences store;
        store.SetInt("tut_firstGame", 1);
        board::FileUtils::Reset();
        play::HeadlessGameOptions options;
        options.seed = 1;
        options.prefs = &store;
        options.config = board::FileUtils::LoadGameConfiguration();
        options.screens = village::AppScreenSet();
        auto game = std::make_unique<play::HeadlessGame>(options);
        game->StartScreen(village::AppScreens::kFirstScreen);
        game->RunUntilIdle(10.0);
        for (const auto& button : journey.before) {
            if (!Press(*game, button)) {
                state.SkipWithError(("no button " + button.first + " " + button.second).c_str());
                return;
            }
        }
        const scene::ObjectId id =
            sim::FindSimButton(*game, journey.press.first, journey.press.second);
        if (id.IsNull()) {
            state.SkipWithError("the measured button is missing");
            return;
        }
        state.ResumeTiming();

        const double start = game->Time();
        double frameMax = 0.0;
        const auto timed = [&](auto step) {
            const auto begin = Clock::now();
            step();
            frameMax = std::max(
                frameMax, std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        };
        const ui::Vec2 centre = play::ElementCentre(game->Engine().scene, id);
        const render::Vec2 point = game->Shell().Context().canvas.CanvasToScreen(centre);
        input::PointerState pointer{.wentDown = true, .held = true, .x = point.x, .y = point.y};
        timed([&] { game->Frame(pointer); });
        pointer = {.wentUp = true, .x = point.x, .y = point.y};
        timed([&] { game->Frame(pointer); });
        while ((game->IsChangingScreen() || game->CurrentScreenName() != journey.target) &&
               game->Time() - start < 10.0) {
            timed([&] { game->Frame(); });
        }
        gameSeconds = game->Time() - start;
        slowest = std::max(slowest, frameMax);

        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.SetLabel(journey.press.first + " " + journey.press.second + " -> " + journey.target);
    state.counters["game_ms"] = gameSeconds * 1000.0;
    state.counters["slowest_frame_ms"] = slowest;
}
BENCHMARK(BM_ScreenChange)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
