#include "online/countdown_video_presenter.h"

#include <cmath>
#include <string>

#include "platform/log/log.h"
#include "ui/elements.h"
#include "ui/popup_kit.h"
#include "ui/screen_manager.h"

namespace cf::online {
namespace {

std::string CountdownText(int seconds) {
    return "Your reward in " + std::to_string(seconds);
}

}  // namespace

CountdownVideoPresenter::~CountdownVideoPresenter() {
    // The ticker's lambda holds this, so it must not run again once the presenter is gone; the
    // same goes for the buttons destroyed with the layer.
    ui_.sequencer.Stop(ticker_);
    if (ui_.scene.IsAlive(layer_)) {
        ui_.scene.Destroy(layer_);
    }
}

bool CountdownVideoPresenter::Showing() const {
    return ui_.scene.IsAlive(layer_);
}

void CountdownVideoPresenter::Present(std::string_view placement, double seconds,
                                      std::function<void(bool watched)> done) {
    if (Showing()) {
        // One video at a time: the second request gets no reward rather than waiting unseen.
        log::Error("video: '" + std::string(placement) + "' asked for while one is showing");
        if (done) {
            done(false);
        }
        return;
    }
    done_ = std::move(done);
    secondsLeft_ = std::max(1, static_cast<int>(std::ceil(seconds)));

    scene::Scene& scene = ui_.scene;
    layer_ = scene.Create(std::string(LayerName));
    scene.AddComponent(layer_, ui::Persistent{});
    scene.AddComponent(layer_, ui::CanvasRoot{});
    ui::LayoutCanvas(scene, layer_, ui_.CanvasSize());
    ui::CreateImage(scene, "Dimming", layer_, ui::RectTransform::Stretch(),
                    {.sprite = "white", .color = {0.05f, 0.03f, 0.02f, 1.0f}, .alpha = 0.92f});
    ui::kit::CreatePicture(scene, "Icon", layer_,
                           ui::RectTransform::Fixed({240.0f, 240.0f}, {0, 220}), "icon_video");
    countdown_ = ui::kit::CreateLabel(
        scene, "Countdown", layer_, ui::RectTransform::Fixed({1000.0f, 120.0f}, {0, 0}),
        CountdownText(secondsLeft_), ui::kit::kTitleSize, {1.0f, 0.97f, 0.9f, 1.0f});
    ui::kit::CreateTextButton(scene, "skip", layer_,
                              ui::RectTransform::Fixed(ui::kit::kWideButton, {0, -260}),
                              ui::kit::ButtonColor::Orange, "Skip", [this] { Finish(false); });
    ui::ShiftSortingOrder(scene, layer_, LayerOrder);
    ticker_ = ui_.sequencer.Every(1.0, [this] { Tick(); }, {.name = "video countdown"});
}

void CountdownVideoPresenter::Tick() {
    --secondsLeft_;
    if (secondsLeft_ <= 0) {
        Finish(true);
        return;
    }
    if (scene::Label* label = ui_.scene.GetComponent<scene::Label>(countdown_)) {
        label->text = CountdownText(secondsLeft_);
    }
}

void CountdownVideoPresenter::Finish(bool watched) {
    ui_.sequencer.Stop(ticker_);
    ticker_ = {};
    if (ui_.scene.IsAlive(layer_)) {
        ui_.scene.Destroy(layer_);
    }
    // Showing() must be false before the callback runs, or a Present made from inside it would be
    // turned away.
    layer_ = {};
    // The answer may open popups or show the next video: hand it over last.
    if (auto done = std::move(done_)) {
        // A moved-from std::function may still hold a target, so it is emptied by hand. This has
        // to come before the call, because done may start another video and store a new callback
        // here.
        done_ = {};
        done(watched);
    }
}

}  // namespace cf::online
