#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <time.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <deque>
#include <optional>

#include "platform/log/log.h"
#include "platform/sdl/atlas_image.h"
#include "platform/sdl/imgui_overlay.h"
#include "platform/sdl/pointer_tracker.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_renderer.h"

namespace cf::sdl {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFramePeriod = 1.0 / 60.0;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// Returns at once when the time has passed. The cast drops the fraction, so 16.67 ms left sleeps
// for 16; the error does not build up while animating, because the schedule advances from
// nextFrame_ and not from the wake-up time.
void DelayUntil(Clock::time_point when) {
    const double remaining = Seconds(when - Clock::now());
    if (remaining > 0.0) {
        SDL_Delay(static_cast<Uint32>(remaining * 1000.0));
    }
}

// Counts the CPU time of all threads in the process, so it can grow faster than wall time.
double ProcessCpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// The loop's own CPU time: a present that waits for vsync costs wall time, not CPU.
double ThreadCpuSeconds() {
    // The clock belongs to the calling thread, so a difference between two readings means
    // something only when both are taken on the same thread.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class SdlWindow final : public render::Window {
public:
    SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer,
              std::unique_ptr<SdlAudioDevice> audio, const render::WindowOptions& options)
        : window_(window),
          renderer_(std::move(renderer)),
          audio_(std::move(audio)),
          idleTimeoutSeconds_(options.idleTimeoutSeconds),
          started_(Clock::now()),
          startCpu_(ProcessCpuSeconds()),
          lastReturn_(started_),
          nextFrame_(started_),
          frameStartCpu_(ThreadCpuSeconds()),
          windowed_(options.placement.value_or(render::WindowPlacement{
              .x = 0, .y = 0, .width = options.width, .height = options.height})) {
        if (options.placement && !options.placement->maximized && !options.placement->fullscreen) {
            wantedPosition_ = SDL_Point{options.placement->x, options.placement->y};
        }
        RememberWindowed();
    }

    ~SdlWindow() override {
        SetDeveloperPanel(nullptr);
        renderer_.reset();
        audio_.reset();
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    render::FrameInput PollInput() override {
        render::FrameInput input;
        // Stashed events left SDL's queue earlier than anything still in it, so they go first;
        // otherwise a release could be handled before its press.
        while (!stashed_.empty()) {
            Handle(stashed_.front(), input.events);
            stashed_.pop_front();
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            Handle(event, input.events);
        }
        input.pointer = pointer_.TakeFrame();
        return input;
    }

    bool QuitRequested() const override { return quit_; }
    bool InBackground() const override { return background_; }
    render::ScreenSize DrawableSize() const override { return renderer_->OutputSize(); }

    render::WindowPlacement Placement() const override {
        render::WindowPlacement placement = windowed_;
        const Uint32 flags = SDL_GetWindowFlags(window_);
        placement.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
        placement.fullscreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        return placement;
    }
    render::Renderer& GetRenderer() override { return *renderer_; }
    audio::AudioDevice& Audio() override { return *audio_; }

    double WaitForNextFrame(const render::FramePace& pace) override {
        const Clock::time_point workEnd = Clock::now();
        const render::RenderStats drawn = renderer_->FrameStats();
        const bool presented = renderer_->PresentCount() != countedPresents_;
        countedPresents_ = renderer_->PresentCount();
        // The main thread's CPU, not wall time: a present that waits for the display costs no CPU.
        stats_.AddFrame(ThreadCpuSeconds() - frameStartCpu_, presented, drawn.drawCalls,
                        drawn.sprites, Seconds(workEnd - started_));
        // The sound device opens once the first frame is up: finding it can take longer than
        // drawing that frame.
        if (presented && !audioOpened_) {
            audioOpened_ = true;
            audio_->Open();
        }

        if (pace.animating && !background_) {
            nextFrame_ += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(kFramePeriod));
            if (nextFrame_ < workEnd - std::chrono::milliseconds(50)) {
                nextFrame_ = workEnd;  // far behind: start a fresh schedule instead of racing
            }
            DelayUntil(nextFrame_);
        } else {
            stats_.AddIdleWait();
            // In the background only the game's own wake-ups count, and not at the frame rate.
            const double wait = pace.animating || !pace.wakeAfterSeconds
                                    ? idleTimeoutSeconds_
                                    : std::max(0.0, *pace.wakeAfterSeconds);
            // Rounded up: waking a little early would only cost another wait.
            const int timeoutMs =
                static_cast<int>(std::ceil(std::min(wait, idleTimeoutSeconds_) * 1000.0));
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, timeoutMs)) {
                stashed_.push_back(event);
            }
            // A burst of motion events must not run the loop faster than while animating.
            DelayUntil(lastReturn_ + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(kFramePeriod)));
            nextFrame_ = Clock::now();
        }
        const Clock::time_point now = Clock::now();
        const double dt = Seconds(now - lastReturn_);
        lastReturn_ = now;
        frameStartCpu_ = ThreadCpuSeconds();
        return dt;
    }

    const render::FrameStats& Stats() override {
        stats_.SetRunTime(Seconds(Clock::now() - started_), ProcessCpuSeconds() - startCpu_);
        return stats_;
    }

    void SetDeveloperPanel(render::DeveloperPanel* panel) override {
        renderer_->SetOverlayDraw({});
        overlay_.reset();
        if (panel != nullptr) {
            overlay_ = std::make_unique<ImGuiOverlay>(window_, renderer_->Raw(), *panel);
            renderer_->SetOverlayDraw([this] { overlay_->Draw(); });
        }
    }

    bool DeveloperPanelNeedsFrames() const override {
        return overlay_ != nullptr && overlay_->NeedsFrames();
    }

private:
    void Handle(const SDL_Event& event, render::WindowEvents& events) {
        if (overlay_ && overlay_->ProcessEvent(event)) {
            return;
        }
        HandleGameEvent(event, events);
    }

    void HandleGameEvent(const SDL_Event& event, render::WindowEvents& events) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                quit_ = true;
                events.quitRequested = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                SetBackground(true, events);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetBackground(false, events);
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(event.window, events);
                break;
            case SDL_KEYDOWN:
                HandleKey(event.key, events);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID &&
                    event.button.button == SDL_BUTTON_LEFT) {
                    const render::Vec2 at = FromWindowPoints(event.button.x, event.button.y);
                    if (event.type == SDL_MOUSEBUTTONDOWN) {
                        pointer_.Press(PointerTracker::Source::Mouse, 0, at.x, at.y);
                    } else {
                        pointer_.Release(PointerTracker::Source::Mouse, 0, at.x, at.y);
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    const render::Vec2 at = FromWindowPoints(event.motion.x, event.motion.y);
                    pointer_.Move(PointerTracker::Source::Mouse, 0, at.x, at.y);
                }
                break;
            case SDL_MOUSEWHEEL:
                if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                    const float notches = event.wheel.preciseY;
                    pointer_.Wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches
                                                                                   : notches);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                HandleFinger(event.tfinger);
                break;
            default:
                break;
        }
    }

    void HandleKey(const SDL_KeyboardEvent& key, render::WindowEvents& events) {
        if (key.repeat != 0) {
            return;
        }
        switch (key.keysym.sym) {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:
                events.backPressed = true;
                break;
            case SDLK_F11: {
                const bool fullscreen =
                    (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                if (SDL_SetWindowFullscreen(window_,
                                            fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
                    log::Error(std::string("window: cannot change full screen (") + SDL_GetError() +
                               ")");
                }
                events.resized = true;
                break;
            }
            default:
                break;
        }
    }

    void HandleWindowEvent(const SDL_WindowEvent& event, render::WindowEvents& events) {
        CorrectPlacement();
        RememberWindowed();
        switch (event.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                events.resized = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                events.exposed = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                SetBackground(true, events);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                SetBackground(false, events);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                events.focusLost = true;
                pointer_.Cancel();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                events.focusGained = true;
                break;
            default:
                break;
        }
    }

    // Finger positions are fractions of the window, so they scale straight to pixels: 0.5 on a
    // 1080-pixel width gives 540. The mouse needs FromWindowPoints instead.
    void HandleFinger(const SDL_TouchFingerEvent& finger) {
        if (finger.touchId == SDL_MOUSE_TOUCHID) {
            return;
        }
        const render::ScreenSize size = renderer_->OutputSize();
        const float x = finger.x * static_cast<float>(size.width);
        const float y = finger.y * static_cast<float>(size.height);
        const auto id = static_cast<std::int64_t>(finger.fingerId);
        switch (finger.type) {
            case SDL_FINGERDOWN:
                pointer_.Press(PointerTracker::Source::Finger, id, x, y);
                break;
            case SDL_FINGERMOTION:
                pointer_.Move(PointerTracker::Source::Finger, id, x, y);
                break;
            // Handle passes on just three finger types, so this is SDL_FINGERUP.
            default:
                pointer_.Release(PointerTracker::Source::Finger, id, x, y);
                break;
        }
    }

    // Mouse events come in window points; the game works in drawable pixels.
    render::Vec2 FromWindowPoints(int x, int y) const {
        int pointsWide = 0;
        int pointsHigh = 0;
        SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
        const render::ScreenSize pixels = renderer_->OutputSize();
        // An 800-point window with 1600 pixels gives a scale of 2, so x = 100 becomes 200. A zero
        // window size falls back to 1 to avoid dividing by zero.
        const float sx = pointsWide > 0 ? static_cast<float>(pixels.width) / pointsWide : 1.0f;
        const float sy = pointsHigh > 0 ? static_cast<float>(pixels.height) / pointsHigh : 1.0f;
        return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
    }

    // A window manager may put its frame where a new window was asked to be and the window inside
    // it; a move of a window that is up counts the frame, so it is placed again once it is up.
    void CorrectPlacement() {
        if (!wantedPosition_) {
            return;
        }
        const SDL_Point wanted = *wantedPosition_;
        wantedPosition_.reset();
        SDL_Point actual{};
        SDL_GetWindowPosition(window_, &actual.x, &actual.y);
        if (actual.x != wanted.x || actual.y != wanted.y) {
            SDL_SetWindowPosition(window_, wanted.x, wanted.y);
        }
    }

    // The last place and size the window had as a plain window, to reopen it there.
    void RememberWindowed() {
        const Uint32 flags = SDL_GetWindowFlags(window_);
        if ((flags &
             (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED)) != 0) {
            return;
        }
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    }

    // Reports changes only; repeats return early. Leaving and coming back within one poll sets
    // both flags, so background_ holds the final state.
    void SetBackground(bool background, render::WindowEvents& events) {
        if (background == background_) {
            return;
        }
        background_ = background;
        (background ? events.wentToBackground : events.cameToForeground) = true;
        if (background) {
            pointer_.Cancel();
        }
    }

    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<ImGuiOverlay> overlay_;  // declared after the renderer: goes first
    std::unique_ptr<SdlAudioDevice> audio_;
    double idleTimeoutSeconds_;
    PointerTracker pointer_;
    std::deque<SDL_Event> stashed_;
    bool quit_ = false;
    bool background_ = false;
    render::FrameStats stats_;
    std::uint64_t countedPresents_ = 0;
    bool audioOpened_ = false;
    Clock::time_point started_;
    double startCpu_;
    Clock::time_point lastReturn_;
    Clock::time_point nextFrame_;
    double frameStartCpu_;
    render::WindowPlacement windowed_;
    std::optional<SDL_Point> wantedPosition_;
};

// The placement when its rectangle meets a display; a window placed off every screen (a monitor
// since unplugged) would open where nobody sees it.
bool OnSomeDisplay(const render::WindowPlacement& placement) {
    const SDL_Rect wanted{placement.x, placement.y, placement.width, placement.height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        SDL_Rect overlap{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0 &&
            SDL_IntersectRect(&wanted, &bounds, &overlap) == SDL_TRUE && overlap.w >= 32 &&
            overlap.h >= 32) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<render::Window> OpenWindow(const render::WindowOptions& options) {
    // The first screen's images decode while SDL, the window and the renderer start, which is
    // most of the time to the first frame.
    std::unique_ptr<AtlasPrefetch> prefetch;
    if (!options.assets.empty() && !options.firstAtlases.empty()) {
        std::vector<std::filesystem::path> pngs;
        for (const std::string& atlas : options.firstAtlases) {
            pngs.push_back(options.assets / "atlas" / (atlas + ".png"));
        }
        prefetch = std::make_unique<AtlasPrefetch>(pngs);
    }
    // Each gesture must arrive once: no mouse events made up from touches, nor the reverse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::Error(std::string("window: SDL cannot start (") + SDL_GetError() + ")");
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    int width = options.width;
    int height = options.height;
    if (options.placement) {
        const render::WindowPlacement& placement = *options.placement;
        width = placement.width;
        height = placement.height;
        if (OnSomeDisplay(placement)) {
            x = placement.x;
            y = placement.y;
        }
        flags |= (placement.maximized ? SDL_WINDOW_MAXIMIZED : 0) |
                 (placement.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), x, y, std::max(width, 1),
                                          std::max(height, 1), flags);

    if (!window) {
        log::Error(std::string("window: cannot open a window (") + SDL_GetError() + ")");
        SDL_Quit();
        return nullptr;
    }
    auto renderer = SdlRenderer::Create(window, options);
    if (!renderer) {
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    renderer->AdoptPrefetch(std::move(prefetch));
    // Opened after the first frame is on screen (SdlWindow::WaitForNextFrame).
    auto audio = CreateSdlAudio(options.effectPlayers, AudioOpening::WhenAsked);
    if (!options.assets.empty()) {
        audio->LoadClips(options.assets / "sounds");
    }
    return std::make_unique<SdlWindow>(window, std::move(renderer), std::move(audio), options);
}

}  // namespace cf::sdl
