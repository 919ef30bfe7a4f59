// Draws the level map for a few stages of progress and writes one PNG each, so its art can be
// looked at without playing to it. With --scroll-frames n it then drags the last map up and down
// for n frames, drawing each, and prints the median and slowest main-thread frame (the thread's
// CPU time, as the window's --stats counts it). Under
// SDL_VIDEODRIVER=dummy (or xvfb-run for the GPU path):
//   crumbfold-map-gallery <out folder> [--size WxH] [--scroll-frames n]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

#include "board/level_difficulty.h"
#include "economy/clock.h"
#include "economy/coins_system.h"
#include "economy/lives_system.h"
#include "economy/shop/shop_popups.h"
#include "platform/audio/headless_audio.h"
#include "platform/frame/engine.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/sprite_collect.h"
#include "platform/sdl/sdl_window.h"
#include "platform/services/game_services.h"
#include "play/popups/level_popups.h"
#include "support/sample_configuration.h"
#include "ui/game_helper.h"
#include "ui/ui_shell.h"
#include "village/level_map_rating.h"
#include "village/level_screen.h"

namespace {

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace cf;
    if (argc < 2) {
        std::fprintf(stderr, "usage: crumbfold-map-gallery <out folder> [--size WxH]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    int width = 640;
    int height = 1138;
    int scrollFrames = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--size") {
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        } else if (option == "--scroll-frames") {
            scrollFrames = std::atoi(argv[i + 1]);
        } else {
            std::fprintf(stderr, "crumbfold-map-gallery: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    std::filesystem::create_directories(out);

    render::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    options.assets = CRUMBFOLD_BUILD_ASSETS;
    std::unique_ptr<render::Window> window = sdl::OpenWindow(options);
    if (!window) {
        return 1;
    }
    const render::ScreenSize size = window->DrawableSize();

    struct Stage {
        std::string file;
        int next;
        int stars;
    };
    const std::vector<Stage> stages{
        {"map_new_player.png", 1, 0}, {"map_level_27.png", 27, 2}, {"map_level_143.png", 143, 3}};
    int failures = 0;
    for (const Stage& stage : stages) {
        GameServicesStore services;
        ui::GameHelper::SetScreenSize(services.Services().screen, size.width, size.height);
        prefs::Preferences& store = services.Prefs();
        store.SetInt("next_level", stage.next);
        for (int level = 1; level < stage.next; ++level) {
            store.SetInt("level_stars_" + std::to_string(level), 1 + (level + stage.stars) % 3);
        }
        frame::Engine engine;
        audio::HeadlessAudioDevice audio;
        ui::UiShell shell(services.Services(), engine.scene, engine.tweens, engine.sequencer, audio,
                          size);
        const auto config = test::SampleShopConfiguration();
        economy::CoinsSystem coins(store, config);
        economy::LivesSystem lives(store);
        economy::ManualClock clock(economy::LocalTime(economy::Ticks(17'000'000'000'000'000)));
        store.SetString("rateus", village::EncodeUtcTime(clock.Now()));  // no reminder
        play::RegisterLevelPopups(shell.Popups(), {.gameConfig = config, .coinsSystem = &coins});
        economy::RegisterShopPopups(shell.Popups(), {.gameConfig = config, .coinsSystem = &coins});
        shell.Screens().Register("LevelScreen", [&](ui::UiContext& context) {
            return std::make_unique<village::LevelScreen>(
                context,
                village::LevelScreenServices{.gameConfig = config,
                                             .coins = coins,
                                             .lives = lives,
                                             .clock = clock,
                                             .pointer = engine.pointer,
                                             .difficulty = board::LoadShippedDifficulty()});
        });
        shell.Manager().Open("LevelScreen");
        frame::FrameHooks hooks;
        hooks.updateScreens = [&](float dt) { shell.Update(dt, engine.pointer); };
        for (int i = 0; i < 60; ++i) {
            frame::RunFrame(engine, 1.0f / 60.0f, hooks);
        }
        std::vector<scene::SpriteDraw> sprites;
        std::vector<scene::TextDraw> texts;
        scene::CollectSprites(engine.scene, sprites);
        scene::CollectTexts(engine.scene, texts);
        render::Canvas canvas;
        canvas.screen = size;
        render::Renderer& renderer = window->GetRenderer();
        renderer.BeginFrame({0.62f, 0.84f, 0.95f, 1.0f});
        renderer.Draw(sprites, texts, engine.camera, canvas);
        if (!renderer.SaveScreenshot(out / stage.file)) {
            ++failures;
        }
        renderer.Present();
        if (&stage == &stages.back() && scrollFrames > 0) {
            std::vector<double> frames;
            for (int frame = 0; frame < scrollFrames; ++frame) {
                // Drags of 40 frames, 25 px a frame, alternating up and down.
                const int phase = frame % 42;
                const float direction = (frame / 42) % 2 == 0 ? 1.0f : -1.0f;
                engine.pointer.wentDown = phase == 0;
                engine.pointer.held = phase < 41;
                engine.pointer.wentUp = phase == 41;
                engine.pointer.x = static_cast<float>(size.width) * 0.5f;
                engine.pointer.y =
                    static_cast<float>(size.height) * 0.5f -
                    direction * (500.0f - 25.0f * static_cast<float>(std::min(phase, 40)));
                const double start = ThreadCpuSeconds();
                frame::RunFrame(engine, 1.0f / 60.0f, hooks);
                scene::CollectSprites(engine.scene, sprites);
                scene::CollectTexts(engine.scene, texts);
                renderer.BeginFrame({0.44f, 0.75f, 0.29f, 1.0f});
                renderer.Draw(sprites, texts, engine.camera, canvas);
                renderer.Present();
                frames.push_back((ThreadCpuSeconds() - start) * 1000.0);
            }
            std::sort(frames.begin(), frames.end());
            std::printf("map scroll: %d frames, %zu sprites, median %.3f ms, slowest %.3f ms\n",
                        scrollFrames, sprites.size(), frames[frames.size() / 2], frames.back());
        }
        shell.Manager().Open("LevelScreen");  // the screen goes while the balances are here
    }
    return failures == 0 ? 0 : 1;
}
