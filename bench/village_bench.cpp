#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "board/file_utils.h"
#include "board/game_configuration.h"
#include "economy/clock.h"
#include "economy/coins_system.h"
#include "economy/lives_system.h"
#include "economy/star_system.h"
#include "platform/audio/headless_audio.h"
#include "platform/frame/engine.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/sprite_collect.h"
#include "platform/services/game_services.h"
#include "ui/ui_shell.h"
#include "village/catalogue_data.h"
#include "village/main_screen.h"

namespace {

using namespace cf;

constexpr float kFrame = 1.0f / 60.0f;

// The village with all three buildings built and every decoration group shown, dragged up and
// down without pause: one iteration is one main-thread frame as the window runs it (the frame's
// steps, then collecting what to draw), without the GPU's share.
void BM_VillageScrollFrame(benchmark::State& state) {
    GameServicesStore services;
    for (const char* flag : {"tut_unlockStore", "tut_unlockLab", "tut_unlockShop"}) {
        services.Prefs().SetInt(flag, 1);
    }
    frame::Engine engine;
    audio::HeadlessAudioDevice audio;
    ui::UiShell shell(services.Services(), engine.scene, engine.tweens, engine.sequencer, audio,
                      {1080, 1920});
    const auto config = board::FileUtils::LoadGameConfiguration();
    economy::CoinsSystem coins(services.Prefs(), config);
    economy::LivesSystem lives(services.Prefs());
    economy::StarSystem stars(services.Prefs());
    economy::ManualClock clock{economy::LocalTime{}};
    const auto catalogue = village::LoadShippedCatalogue();
    shell.Screens().Register("MainScreen", [&](ui::UiContext& ui) {
        return std::make_unique<village::MainScreen>(
            ui, village::MainScreenServices{.config = config,
                                            .coins = coins,
                                            .lives = lives,
                                            .stars = stars,
                                            .clock = clock,
                                            .catalogue = catalogue,
                                            .pointer = &engine.pointer});
    });
    shell.Manager().Open("MainScreen");
    frame::FrameHooks hooks;
    hooks.updateScreens = [&](float dt) { shell.Update(dt, engine.pointer); };
    for (int i = 0; i < 10; ++i) {
        frame::RunFrame(engine, kFrame, hooks);
    }
    auto* screen = dynamic_cast<village::MainScreen*>(shell.Manager().Current());
    std::vector<bool> shown(village::kDecorationTypeCount, false);
    for (const village::CakeExteriorItem& item : catalogue->exteriorsData.Items) {
        if (!shown[static_cast<std::size_t>(item.Type)]) {
            shown[static_cast<std::size_t>(item.Type)] = true;
            screen->Village().CreateExteriorGroup(item);
        }
    }

    std::vector<scene::SpriteDraw> sprites;
    std::vector<scene::TextDraw> texts;
    std::vector<double> frames;
    float lowest = screen->Village().Camera().Position();
    float highest = lowest;
    int frame = 0;
    for (auto _ : state) {
        // Presses of 40 frames held 300 px from where they went down, alternating directions.
        const int phase = frame % 42;
        engine.pointer.wentDown = phase == 0;
        engine.pointer.held = phase < 41;
        engine.pointer.wentUp = phase == 41;
        const float direction = (frame / 42) % 2 == 0 ? 1.0f : -1.0f;
        engine.pointer.x = 540.0f;
        engine.pointer.y = 960.0f + (phase == 0 ? 0.0f : direction * 300.0f);
        const auto start = std::chrono::steady_clock::now();
        frame::RunFrame(engine, kFrame, hooks);
        scene::CollectSprites(engine.scene, sprites);
        scene::CollectTexts(engine.scene, texts);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        ++frame;
        lowest = std::min(lowest, screen->Village().Camera().Position());
        highest = std::max(highest, screen->Village().Camera().Position());
        benchmark::DoNotOptimize(sprites.data());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames.empty() ? 0.0 : frames[frames.size() / 2];
    state.counters["sprites"] = static_cast<double>(sprites.size());
    state.counters["scrolled_px"] = highest - lowest;
    shell.Manager().Open("MainScreen");  // the screen goes while the balances are still here
}
BENCHMARK(BM_VillageScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace
