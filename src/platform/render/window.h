#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/input/pointer.h"
#include "platform/render/frame_stats.h"
#include "platform/render/renderer.h"

namespace cf::render {

// Where a window sits on the desktop, in points. The rectangle is the window's when it is neither
// maximised nor full screen, so it can come back that way.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 540;
    int height = 960;
    bool maximized = false;
    bool fullscreen = false;
};

struct WindowOptions {
    std::string title = "Crumbfold";
    int width = 540;  // window points; the drawable may be larger on high-DPI screens
    int height = 960;
    bool hidden = false;
    // Where the window opens; centred when unset or off every display. Opens maximised or full
    // screen as it says.
    std::optional<WindowPlacement> placement;
    bool vsync = true;
    std::filesystem::path assets;  // holds atlas/, fonts/ and sounds/; empty loads nothing
    // Atlases (by name, as in atlas/<name>.png) the first screen draws: decoded while the window
    // opens. The rest are decoded when first drawn.
    std::vector<std::string> firstAtlases;
    std::string fontFile;  // under fonts/; empty takes the first .ttf by name
    int effectPlayers = 16;
    // Longest idle block when nothing is due: a safety net, the loop names its own wake-ups.
    double idleTimeoutSeconds = 1.0;
    int textCacheKeepFrames = 120;  // a string not drawn for this many frames is dropped
};

// What happened to the window since the previous PollInput.
struct WindowEvents {
    bool quitRequested = false;
    bool resized = false;
    bool wentToBackground = false;  // minimised or sent to the background
    bool cameToForeground = false;
    bool focusLost = false;
    bool focusGained = false;
    bool exposed = false;
    bool backPressed = false;  // Esc, or a device's back key  // the window's contents were lost
                               // (uncovered, restored): draw again
};

// How WaitForNextFrame paces: the next frame at the display's rate, or a sleep until input arrives
// or `wakeAfterSeconds` pass (nothing: until input, or the window's idle timeout).
struct FramePace {
    bool animating = true;
    std::optional<double> wakeAfterSeconds;
};

struct FrameInput {
    input::PointerState pointer;
    WindowEvents events;
};

// A developer tool drawn over the game with an immediate-mode toolkit, which sees the pointer and
// the keys before the game does.
class DeveloperPanel {
public:
    virtual ~DeveloperPanel() = default;
    // Inside the toolkit's frame, after the game is drawn and before it is presented.
    virtual void Draw() = 0;
    // The key that shows and hides it (F12).
    virtual void ToggleShown() = 0;
    // While true the window keeps drawing frames, idle game or not.
    virtual bool NeedsFrames() const = 0;
};

// The game's window: input, drawing, sound and frame pacing. A loop is
//   PollInput, update, draw and Present through GetRenderer(), WaitForNextFrame.
class Window {
public:
    virtual ~Window() = default;

    virtual FrameInput PollInput() = 0;
    virtual bool QuitRequested() const = 0;
    virtual bool InBackground() const = 0;
    virtual ScreenSize DrawableSize() const = 0;
    virtual WindowPlacement Placement() const = 0;

    virtual Renderer& GetRenderer() = 0;
    virtual audio::AudioDevice& Audio() = 0;

    // Paces the loop: while animating, returns at up to 60 frames a second; otherwise blocks
    // until an event arrives or the wake-up falls due, so an idle game costs almost no CPU. A
    // window in the background never animates. Returns the seconds since the previous return.
    virtual double WaitForNextFrame(const FramePace& pace) = 0;

    virtual const FrameStats& Stats() = 0;  // run time brought up to date on each call

    // Draws `panel` over the game from now on; null takes it away. The panel must outlive the
    // window or be taken away first. Windows without the toolkit ignore it.
    virtual void SetDeveloperPanel(DeveloperPanel* panel) { (void)panel; }
    // The panel (or its toolkit, after input) wants frames drawn.
    virtual bool DeveloperPanelNeedsFrames() const { return false; }
};

}  // namespace cf::render
