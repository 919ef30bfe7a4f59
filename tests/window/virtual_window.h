#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/headless_audio.h"
#include "platform/render/window.h"

namespace cf::test {

// A window on a virtual clock: no display, no sleeping. It paces as a real window would (a frame
// period while animating, else until the loop's wake-up or the next scripted input) and keeps
// every presented picture with the virtual time it appeared, so a test can see what a player
// would have seen and when. `followPace` false runs every frame at the display's rate whatever
// the loop asks: the reference of a loop that never sleeps.
class VirtualWindow final : public render::Window {
public:
    static constexpr double kFramePeriod = 1.0 / 60.0;

    struct Picture {
        double time = 0.0;
        std::vector<scene::SpriteDraw> sprites;
        std::vector<scene::TextDraw> texts;

        bool SameLook(const Picture& other) const {
            return sprites == other.sprites && texts == other.texts;
        }
    };

    explicit VirtualWindow(bool followPace, render::ScreenSize size = {540, 960});

    // Runs `action` in the first PollInput at or after `time`; it may set the pointer and events
    // of that frame.
    void At(double time, std::function<void(render::FrameInput&)> action);
    // The pointer goes down (and stays down) or up at a window pixel.
    static void PressAt(render::FrameInput& input, render::Vec2 point);
    static void ReleaseAt(render::FrameInput& input, render::Vec2 point);

    double Now() const { return now_; }
    const std::vector<Picture>& Presented() const { return presented_; }
    // The picture on screen at `time`; null before the first.
    const Picture* ShownAt(double time) const;
    int Sleeps() const { return sleeps_; }

    render::FrameInput PollInput() override;
    bool QuitRequested() const override { return false; }
    bool InBackground() const override { return false; }
    render::ScreenSize DrawableSize() const override { return size_; }
    render::WindowPlacement Placement() const override {
        return {.x = 0, .y = 0, .width = size_.width, .height = size_.height};
    }
    render::Renderer& GetRenderer() override { return renderer_; }
    audio::AudioDevice& Audio() override { return audio_; }
    double WaitForNextFrame(const render::FramePace& pace) override;
    const render::FrameStats& Stats() override { return stats_; }

private:
    class RecordingRenderer final : public render::Renderer {
    public:
        explicit RecordingRenderer(VirtualWindow& window) : window_(window) {}
        render::ScreenSize OutputSize() const override { return window_.size_; }
        bool HasSprite(std::string_view) const override { return true; }
        void SetGameArea(render::ScreenRect) override {}
        void BeginFrame(scene::Rgba) override { pending_ = {}; }
        void Draw(std::span<const scene::SpriteDraw> sprites,
                  std::span<const scene::TextDraw> texts, const render::Camera&,
                  const render::Canvas&) override {
            pending_.sprites.assign(sprites.begin(), sprites.end());
            pending_.texts.assign(texts.begin(), texts.end());
        }
        void Present() override {
            pending_.time = window_.now_;
            window_.presented_.push_back(std::move(pending_));
            pending_ = {};
        }
        std::optional<render::Image> ReadPixels() override { return std::nullopt; }
        bool SaveScreenshot(const std::filesystem::path&) override { return false; }
        render::RenderStats FrameStats() const override { return {}; }
        render::TextCacheStats TextStats() const override { return {}; }

    private:
        VirtualWindow& window_;
        Picture pending_;
    };

    struct Scripted {
        double time = 0.0;
        std::function<void(render::FrameInput&)> action;
    };

    bool followPace_;
    render::ScreenSize size_;
    RecordingRenderer renderer_{*this};
    audio::HeadlessAudioDevice audio_;
    render::FrameStats stats_;
    std::vector<Scripted> script_;  // in time order
    std::size_t nextScripted_ = 0;
    input::PointerState pointer_;
    std::vector<Picture> presented_;
    double now_ = 0.0;
    double lastReturn_ = 0.0;
    int sleeps_ = 0;
};

}  // namespace cf::test
