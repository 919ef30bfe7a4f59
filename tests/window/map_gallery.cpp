// Draws the level map for a few stages of progress and writes one PNG each, so its art can be
// looked at without playing to it. Under SDL_VIDEODRIVER=dummy:
//   crumbfold-map-gallery <out folder> [--size WxH]
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "play/popups/level_popups.h"
#include "support/sample_configuration.h"
#include "ui/game_helper.h"
#include "ui/ui_shell.h"
#include "village/level_map_rating.h"
#include "village/level_screen.h"

int main(int argc, char** argv) {
    using namespace cf;
    if (argc < 2) {
        std::fprintf(stderr, "usage: crumbfold-map-gallery <out folder> [--size WxH]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    int width = 640;
    int height = 1138;
    if (argc >= 4 && std::string(argv[2]) == "--size") {
        std::sscanf(argv[3], "%dx%d", &width, &height);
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
    ui::GameHelper::SetScreenSize(size.width, size.height);

    struct Stage {
        std::string file;
        int next;
        int stars;
    };
    const std::vector<Stage> stages{
        {"map_new_player.png", 1, 0}, {"map_level_27.png", 27, 2}, {"map_level_143.png", 143, 3}};
    int failures = 0;
    for (const Stage& stage : stages) {
        prefs::Install(std::make_unique<prefs::Preferences>());
        prefs::Current().SetInt("next_level", stage.next);
        for (int level = 1; level < stage.next; ++level) {
            prefs::Current().SetInt("level_stars_" + std::to_string(level),
                                    1 + (level + stage.stars) % 3);
        }
        frame::Engine engine;
        audio::HeadlessAudioDevice audio;
        ui::UiShell shell(engine.scene, engine.tweens, engine.sequencer, audio, size);
        const auto config = test::SampleShopConfiguration();
        economy::CoinsSystem coins(config);
        economy::LivesSystem lives;
        economy::ManualClock clock(economy::LocalTime(economy::Ticks(17'000'000'000'000'000)));
        prefs::Current().SetString("rateus", village::EncodeUtcTime(clock.Now()));  // no reminder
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
        shell.Manager().Open("LevelScreen");  // the screen goes while the balances are here
    }
    return failures == 0 ? 0 : 1;
}
