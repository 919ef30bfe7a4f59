#include "app/window/window_loop.h"

#include <algorithm>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/game_area.h"
#include "platform/scene/sprite_collect.h"
#include "ui/game_helper.h"

namespace cf::app {
namespace {

// A long idle block must not turn into one huge step of the game clock.
constexpr double kMaxFrameSeconds = 0.1;
// While nothing moves, a frame is drawn only this often: enough for a clock on screen to tick,
// little enough that an idle game costs next to nothing.
constexpr double kIdleRedrawSeconds = 1.0;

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
    frame::FrameHooks idleHooks = hooks;
    bool animatingBefore = true;
    double sinceDraw = 0.0;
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
        const render::ScreenRect area = render::GameArea(window.DrawableSize());
        const render::ScreenSize size = area.Size();
        if (size.width > 0 && size.height > 0) {
            ui::GameHelper::SetScreenSize(size.width, size.height);
        }
        window.GetRenderer().SetGameArea(area);
        engine.camera.screen = size;
        canvas.screen = size;
        engine.pointer = input.pointer;
        engine.pointer.x -= static_cast<float>(area.x);
        engine.pointer.y -= static_cast<float>(area.y);

        const bool inputThisFrame = input.pointer.wentDown || input.pointer.wentUp ||
                                    input.pointer.held || input.events.resized ||
                                    input.events.cameToForeground || input.events.focusGained;
        sinceDraw += dt;
        const bool draw = animatingBefore || inputThisFrame || sinceDraw >= kIdleRedrawSeconds ||
                          result.frames == 0;
        if (draw) {
            sinceDraw = 0.0;
        }
        frame::RunFrame(engine, static_cast<float>(dt), draw ? frameHooks : idleHooks);
        gameTime += dt;
        ++result.frames;

        const bool animating = engine.pointer.held || engine.pointer.wentDown ||
                               engine.pointer.wentUp || engine.tweens.ActiveCount() > 0 ||
                               !engine.sequencer.IsIdle() || (options.busy && options.busy()) ||
                               window.DeveloperPanelNeedsFrames() || options.screenshot.has_value();
        animatingBefore = animating;
        dt = std::min(window.WaitForNextFrame(animating), kMaxFrameSeconds);
    }
    return result;
}

}  // namespace cf::app
