#include "app/window/window_loop.h"

#include <algorithm>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/sprite_collect.h"
#include "ui/game_helper.h"

namespace cf::app {
namespace {

// A long idle block must not turn into one huge step of the game clock.
constexpr double kMaxFrameSeconds = 0.1;

}  // namespace

WindowLoopResult RunWindowLoop(render::Window& window, frame::Engine& engine,
                               const frame::FrameHooks& hooks, const WindowLoopOptions& options) {
    WindowLoopResult result;
    std::vector<scene::SpriteDraw> sprites;
    std::vector<scene::TextDraw> texts;
    render::Canvas canvas;
    double gameTime = 0.0;
    double dt = 1.0 / 60.0;
    bool stop = false;

    frame::FrameHooks frameHooks = hooks;
    frameHooks.render = [&] {
        scene::CollectSprites(engine.scene, sprites);
        scene::CollectTexts(engine.scene, texts);
        render::Renderer& renderer = window.GetRenderer();
        renderer.BeginFrame(options.clearColor);
        renderer.Draw(sprites, texts, engine.camera, canvas);
        if (options.screenshot && gameTime >= options.screenshotAfterSeconds) {
            if (!renderer.SaveScreenshot(*options.screenshot)) {
                log::Error("could not write the screenshot " + options.screenshot->string());
                result.exitCode = 1;
            }
            stop = true;
        }
        renderer.Present();
        if (result.frames == 0) {
            result.firstFrameSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - options.launched)
                    .count();
        }
    };

    while (!stop) {
        render::FrameInput input = window.PollInput();
        if (options.onWindowEvents) {
            options.onWindowEvents(input.events);
        }
        if (input.events.quitRequested || window.QuitRequested()) {
            break;
        }
        const render::ScreenSize size = window.DrawableSize();
        if (size.width > 0 && size.height > 0) {
            ui::GameHelper::SetScreenSize(size.width, size.height);
        }
        engine.camera.screen = size;
        canvas.screen = size;
        engine.pointer = input.pointer;

        frame::RunFrame(engine, static_cast<float>(dt), frameHooks);
        gameTime += dt;
        ++result.frames;

        const bool animating = engine.pointer.held || engine.pointer.wentDown ||
                               engine.pointer.wentUp || engine.tweens.ActiveCount() > 0 ||
                               !engine.sequencer.IsIdle() || (options.busy && options.busy()) ||
                               options.screenshot.has_value();
        dt = std::min(window.WaitForNextFrame(animating), kMaxFrameSeconds);
    }
    return result;
}

}  // namespace cf::app
