#include "economy/countdown_video_presenter.h"

#include <cmath>
#include <string>

#include "platform/log/log.h"
#include "ui/elements.h"
#include "ui/popup_kit.h"
#include "ui/screen_manager.h"

namespace cf::economy {
namespace {

constexpr ui::Vec2 kPanelSize{860.0f, 980.0f};
constexpr float kCountdownSize = 160.0f;

}  // namespace

CountdownVideoPresenter::~CountdownVideoPresenter() {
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
    // Takes every tap, so nothing under the video answers while it plays.
    ui::CreateImage(scene, "Dimming", layer_, ui::RectTransform::Stretch(),
                    {.sprite = "white", .color = {0.05f, 0.03f, 0.02f, 1.0f}, .alpha = 0.92f});
    const scene::ObjectId panel = ui::kit::CreateContent(scene, layer_, kPanelSize);
    ui::kit::CreateTitle(scene, panel, "Video");
    ui::kit::CreateCloseButton(scene, panel, [this] { Finish(false); });
    ui::kit::CreatePicture(scene, "Icon", panel,
                           ui::RectTransform::Fixed({200.0f, 200.0f}, {0, 220}), "icon_video");
    ui::kit::CreateLabel(scene, "Caption", panel,
                         ui::RectTransform::Fixed({760.0f, 64.0f}, {0, 60}), "Your reward in",
                         ui::kit::kBodySize);
    countdown_ = ui::kit::CreateLabel(scene, "Countdown", panel,
                                      ui::RectTransform::Fixed({400.0f, kCountdownSize}, {0, -90}),
                                      std::to_string(secondsLeft_), kCountdownSize);
    ui::kit::CreateTextButton(scene, "skip", panel,
                              ui::RectTransform::Fixed(ui::kit::kWideButton, {0, -330}),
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
        label->text = std::to_string(secondsLeft_);
    }
}

void CountdownVideoPresenter::Finish(bool watched) {
    ui_.sequencer.Stop(ticker_);
    ticker_ = {};
    if (ui_.scene.IsAlive(layer_)) {
        ui_.scene.Destroy(layer_);
    }
    layer_ = {};
    // The answer may open popups or show the next video: hand it over last.
    if (auto done = std::move(done_)) {
        done_ = {};
        done(watched);
    }
}

}  // namespace cf::economy
