#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/frame/engine.h"
#include "platform/render/window.h"

// The game's loop in a window: poll input, run one frame, draw the scene, pace. The loop runs at
// the display's rate while anything is under way and sleeps otherwise, until input or the next
// due time; a frame that would look like the one on screen is not presented. Nothing here knows
// SDL; the window behind the interface does.
namespace cf::app {

struct WindowLoopOptions {
    // Write the frame drawn at or after this much game time to a PNG, then stop.
    std::optional<std::filesystem::path> screenshot;
    double screenshotAfterSeconds = 0.0;
    // Whether the game is mid-animation or otherwise needs frames at full rate. Pointer activity,
    // running tweens and routines waiting for a frame count anyway.
    std::function<bool()> busy;
    // Seconds until the game next needs a frame for reasons of its own (a frame-counted wait, a
    // clock shown on screen); timers, tweens and behaviours are asked anyway.
    std::function<std::optional<double>()> nextDue;
    std::function<void(const render::WindowEvents&)> onWindowEvents;
    // The game's screen shape (GameServices::screen), kept to the window's game area; null: none.
    render::ScreenSize* screenShape = nullptr;
    scene::Rgba clearColor{0.98f, 0.90f, 0.80f, 1.0f};
    // When the process started, for the time to the first presented frame.
    std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
};

struct WindowLoopResult {
    int exitCode = 0;
    bool quitRequested = false;  // the window or the system asked the game to quit
    int frames = 0;
    int presented = 0;               // frames that looked different from the one shown before
    double firstFrameSeconds = 0.0;  // from `launched` to the first Present
};

WindowLoopResult RunWindowLoop(render::Window& window, frame::Engine& engine,
                               const frame::FrameHooks& hooks, const WindowLoopOptions& options);

}  // namespace cf::app
