#pragma once

#include <functional>
#include <string_view>

#include "online/ad_service.h"
#include "platform/sequence/sequencer.h"
#include "ui/ui_context.h"

// The desktop's rewarded "video": a dimmed screen and a "Video" panel counting down the seconds
// the player waits out for the reward, or skips ("skip" or the "close" cross) without it. Drawn
// on its own layer above every screen and popup; the countdown runs on the frame's sequencer.
namespace cf::economy {

class CountdownVideoPresenter final : public online::VideoPresenter {
public:
    static constexpr std::string_view LayerName = "VideoCanvas";
    // Above popups and the balance plates shown over them (900), below the screen transition.
    static constexpr int LayerOrder = 950;

    explicit CountdownVideoPresenter(ui::UiContext& ui) : ui_(ui) {}
    ~CountdownVideoPresenter() override;
    CountdownVideoPresenter(const CountdownVideoPresenter&) = delete;
    CountdownVideoPresenter& operator=(const CountdownVideoPresenter&) = delete;

    void Present(std::string_view placement, double seconds,
                 std::function<void(bool watched)> done) override;

    bool Showing() const;
    // The overlay's root while it shows.
    scene::ObjectId Layer() const { return layer_; }
    int SecondsLeft() const { return secondsLeft_; }

private:
    void Tick();
    void Finish(bool watched);

    ui::UiContext& ui_;
    scene::ObjectId layer_;
    scene::ObjectId countdown_;
    sequence::TaskId ticker_;
    std::function<void(bool)> done_;
    int secondsLeft_ = 0;
};

}  // namespace cf::economy
