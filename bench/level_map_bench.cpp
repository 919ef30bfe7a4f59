#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "board/file_utils.h"
#include "board/game_configuration.h"
#include "economy/clock.h"
#include "economy/coins_system.h"
#include "economy/lives_system.h"
#include "platform/audio/headless_audio.h"
#include "platform/frame/engine.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/sprite_collect.h"
#include "platform/services/game_services.h"
#include "ui/base_screen.h"
#include "ui/ui_shell.h"
#include "village/level_map_rating.h"
#include "village/level_screen.h"

namespace {

using namespace cf;

constexpr float kFrame = 1.0f / 60.0f;

// The level map of a player at level 90, alone in a shell, with its balances; the preferences
// are the rig's own while it lives.
struct MapRig {
    MapRig() {
        services.Prefs().SetInt("next_level", 90);
        services.Prefs().SetString("rateus",
                                   village::EncodeUtcTime(economy::LocalTime{}));  // not due
        shell.Screens().Register("LevelScreen", [this](ui::UiContext& ui) {
            return std::make_unique<village::LevelScreen>(
                ui, village::LevelScreenServices{.gameConfig = config,
                                                 .coins = coins,
                                                 .lives = lives,
                                                 .clock = clock,
                                                 .pointer = engine.pointer});
        });
    }
    MapRig(const MapRig&) = delete;
    MapRig& operator=(const MapRig&) = delete;

    GameServicesStore services;
    frame::Engine engine;
    audio::HeadlessAudioDevice audio;
    ui::UiShell shell{services.Services(), engine.scene, engine.tweens,
                      engine.sequencer,    audio,        {1080, 1920}};
    std::shared_ptr<const board::GameConfiguration> config =
        board::FileUtils::LoadGameConfiguration();
    economy::CoinsSystem coins{services.Prefs(), config};
    economy::LivesSystem lives{services.Prefs()};
    economy::ManualClock clock{economy::LocalTime{}};
};

// The level map with all 200 buttons, dragged up and down without pause: one iteration is one
// main-thread frame as the window runs it (the frame's steps, then collecting what to draw),
// without the GPU's share. Reports the median frame besides the mean.
void BM_LevelMapScrollFrame(benchmark::State& state) {
    MapRig rig;
    frame::Engine& engine = rig.engine;
    ui::UiShell& shell = rig.shell;
    shell.Manager().Open("LevelScreen");
    frame::FrameHooks hooks;
    hooks.updateScreens = [&](float dt) { shell.Update(dt, engine.pointer); };
    for (int i = 0; i < 10; ++i) {
        frame::RunFrame(engine, kFrame, hooks);
    }

    std::vector<scene::SpriteDraw> sprites;
    std::vector<scene::TextDraw> texts;
    std::vector<double> frames;
    const auto* map = dynamic_cast<const village::LevelScreen*>(shell.Manager().Current());
    float lowest = map->Scroller().Position();
    float highest = lowest;
    int frame = 0;
    for (auto _ : state) {
        // Drags of 40 frames, 25 px a frame, alternating up and down, through the middle.
        const int phase = frame % 42;
        engine.pointer.wentDown = phase == 0;
        engine.pointer.held = phase < 41;
        engine.pointer.wentUp = phase == 41;
        const float direction = (frame / 42) % 2 == 0 ? 1.0f : -1.0f;
        engine.pointer.x = 540.0f;
        engine.pointer.y =
            960.0f - direction * (500.0f - 25.0f * static_cast<float>(std::min(phase, 40)));
        const auto start = std::chrono::steady_clock::now();
        frame::RunFrame(engine, kFrame, hooks);
        scene::CollectSprites(engine.scene, sprites);
        scene::CollectTexts(engine.scene, texts);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        ++frame;
        lowest = std::min(lowest, map->Scroller().Position());
        highest = std::max(highest, map->Scroller().Position());
        benchmark::DoNotOptimize(sprites.data());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames.empty() ? 0.0 : frames[frames.size() / 2];
    state.counters["sprites"] = static_cast<double>(sprites.size());
    state.counters["scrolled_px"] = highest - lowest;  // shows the drags moved the map
    shell.Manager().Open("LevelScreen");  // the screen goes while the balances are still here
}
BENCHMARK(BM_LevelMapScrollFrame)->Unit(benchmark::kMillisecond);

// Making the map on entry: the strip, 200 buttons with their labels and stars, the bars; then its
// first frame (the start: cloud, avatar, centring, culling).
void BM_LevelMapBuild(benchmark::State& state) {
    MapRig rig;
    frame::Engine& engine = rig.engine;
    ui::UiShell& shell = rig.shell;
    shell.Screens().Register(
        "Empty", [](ui::UiContext& ui) { return std::make_unique<ui::BaseScreen>(ui, "Empty"); });
    frame::FrameHooks hooks;
    hooks.updateScreens = [&](float dt) { shell.Update(dt, engine.pointer); };
    for (auto _ : state) {
        shell.Manager().Open("LevelScreen");
        frame::RunFrame(engine, kFrame, hooks);
        state.PauseTiming();
        shell.Manager().Open("Empty");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelMapBuild)->Unit(benchmark::kMillisecond);

}  // namespace
