#include "app/window/window_loop.h"

#include <algorithm>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/frame_capture.h"
#include "platform/render/game_area.h"
#include "platform/scene/sprite_collect.h"
#include "ui/game_helper.h"

namespace cf::app {
namespace {

constexpr double kFramePeriod = 1.0 / 60.0;
// A stall while animating (a debugger, a dragged window) must not turn into one huge step.
constexpr double kMaxFrameSeconds = 0.1;
// The longest step after a sleep: a sleep ends at the next due time, so a longer one means the
// process was held up (suspended, say) and the game's clocks should not leap.
constexpr double kMaxSleepStepSeconds = 2.0;

void Soonest(std::optional<double>& next, std::optional<double> due) {
    if (due && (!next || *due < *next)) {
        next = std::max(*due, 0.0);
    }
}

bool SameView(const render::Camera& a, const render::Camera& b) {
    return a.center.x == b.center.x && a.center.y == b.center.y &&
           a.orthographicSize == b.orthographicSize && a.screen.width == b.screen.width &&
           a.screen.height == b.screen.height;
}

// Seconds until the engine next needs a frame (0: now).
std::optional<double> TimeToNextFrame(frame::Engine& engine, const WindowLoopOptions& options) {
    std::optional<double> next;
    if (engine.sequencer.NeedsFrames()) {
        return 0.0;
    }
    Soonest(next, engine.sequencer.TimeToNextDue(engine.tweens.TimeScale()));
    Soonest(next, engine.tweens.TimeToNextBoundary());
    Soonest(next, engine.scene.TimeToNextBehaviourFrame());
    if (options.nextDue) {
        Soonest(next, options.nextDue());
    }
    return next;
}

// Work under way that needs frames at the display's rate.
bool IsUnderWay(frame::Engine& engine, const WindowLoopOptions& options) {
    return engine.pointer.held || engine.pointer.wentDown || engine.pointer.wentUp ||
           engine.tweens.AnyChanging() || (options.busy && options.busy()) ||
           options.screenshot.has_value() || render::SharedFrameCapture().Pending();
}

}  // namespace

WindowLoopResult RunWindowLoop(render::Window& window, frame::Engine& engine,
                               const frame::FrameHooks& hooks, const WindowLoopOptions& options) {
    WindowLoopResult result;
    std::vector<scene::SpriteDraw> sprites;
    std::vector<scene::TextDraw> texts;
    // What the window shows, so a frame that would look the same is not presented again.
    std::vector<scene::SpriteDraw> shownSprites;
    std::vector<scene::TextDraw> shownTexts;
    render::Camera shownCamera;
    bool mustDraw = true;
    bool drewThisFrame = false;
    render::Canvas canvas;
    double gameTime = 0.0;
    double dt = kFramePeriod;
    bool stop = false;

    frame::FrameHooks frameHooks = hooks;
    frameHooks.render = [&] {
        scene::CollectSprites(engine.scene, sprites);
        scene::CollectTexts(engine.scene, texts);
        const bool screenshotDue = options.screenshot && gameTime >= options.screenshotAfterSeconds;
        // A frame someone waits to capture (a share) is drawn even when nothing changed.
        const bool captureDue = render::SharedFrameCapture().Pending();
        drewThisFrame = mustDraw || screenshotDue || captureDue || sprites != shownSprites ||
                        texts != shownTexts || !SameView(engine.camera, shownCamera);
        if (!drewThisFrame) {
            return;
        }
        mustDraw = false;
        render::Renderer& renderer = window.GetRenderer();
        renderer.BeginFrame(options.clearColor);
        renderer.Draw(sprites, texts, engine.camera, canvas);
        if (captureDue) {
            render::SharedFrameCapture().Deliver(renderer.ReadPixels());
        }
        if (screenshotDue) {
            if (!renderer.SaveScreenshot(*options.screenshot)) {
                log::Error("could not write the screenshot " + options.screenshot->string());
                result.exitCode = 1;
            }
            stop = true;
        }
        renderer.Present();
        ++result.presented;
        if (result.presented == 1) {
            result.firstFrameSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - options.launched)
                    .count();
        }
        shownSprites.swap(sprites);
        shownTexts.swap(texts);
        shownCamera = engine.camera;
    };

    // Whether work was under way going into the frame, and whether the frame follows a sleep.
    bool underWay = true;
    bool woke = false;
    while (!stop) {
        render::FrameInput input = window.PollInput();
        if (options.onWindowEvents) {
            options.onWindowEvents(input.events);
        }
        if (input.events.quitRequested || window.QuitRequested()) {
            result.quitRequested = true;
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
        const render::WindowEvents& events = input.events;
        if (events.resized || events.exposed || events.cameToForeground) {
            mustDraw = true;
        }
        const bool inputThisFrame = input.pointer.wentDown || input.pointer.wentUp ||
                                    input.pointer.held || events.backPressed || events.resized ||
                                    events.exposed || events.cameToForeground ||
                                    events.focusGained || events.focusLost;

        drewThisFrame = false;
        frame::RunFrame(engine, static_cast<float>(dt), frameHooks);
        gameTime += dt;
        ++result.frames;

        // A frame that did anything is followed by one more: what it changed may show only in
        // the next (labels that follow a balance, say). The loop sleeps after a frame that had
        // nothing to do and changed nothing on screen, until input or the next due time.
        // The testers' panel draws over the game and takes input the game never sees.
        const bool panelActive = window.DeveloperPanelNeedsFrames();
        mustDraw = mustDraw || panelActive;
        const bool active = inputThisFrame || underWay || woke || drewThisFrame || panelActive;
        underWay = IsUnderWay(engine, options);
        const std::optional<double> due = TimeToNextFrame(engine, options);
        render::FramePace pace;
        pace.animating = active || underWay || (due && *due <= kFramePeriod);
        pace.wakeAfterSeconds = due;
        const double slept = window.WaitForNextFrame(pace);
        woke = !pace.animating || window.InBackground();
        dt = std::min(slept, woke ? kMaxSleepStepSeconds : kMaxFrameSeconds);
    }
    return result;
}

}  // namespace cf::app
