#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/frame/engine.h"
#include "platform/render/window.h"

// The game's loop in a window: poll input, run one frame, draw the scene, pace. Nothing here knows
// SDL; the window behind the interface does.
namespace cf::app {

struct WindowLoopOptions {
    // Write the frame drawn at or after this much game time to a PNG, then stop.
    std::optional<std::filesystem::path> screenshot;
    double screenshotAfterSeconds = 0.0;
    // Whether the game is mid-animation or otherwise needs frames at full rate. Pointer activity
    // and running tweens or timers count anyway.
    std::function<bool()> busy;
    std::function<void(const render::WindowEvents&)> onWindowEvents;
    scene::Rgba clearColor{0.98f, 0.90f, 0.80f, 1.0f};
    // When the process started, for the time to the first presented frame.
    std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
};

struct WindowLoopResult {
    int exitCode = 0;
    int frames = 0;
    double firstFrameSeconds = 0.0;  // from `launched` to the first Present
};

WindowLoopResult RunWindowLoop(render::Window& window, frame::Engine& engine,
                               const frame::FrameHooks& hooks, const WindowLoopOptions& options);

}  // namespace cf::app
