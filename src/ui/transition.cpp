/*
 * Runs a change of screen as one coroutine on the sequencer. LoadLevel makes the layer and starts
 * Fade, which covers the screen, queues the load with the ScreenManager and polls its state before
 * clearing again. FinishLoads must therefore keep running each frame, or the fade waits for good.
 * Finish removes the indicator and the layer, both at the end of a fade and when the object is
 * destroyed midway.
 */
#include "ui/transition.h"

#include <algorithm>

#include "platform/log/log.h"
#include "ui/elements.h"
#include "ui/popup_library.h"
#include "ui/screen_manager.h"

namespace cf::ui {

Transition::Transition(UiContext& ui, ScreenManager& screens) : ui_(ui), screens_(screens) {}

Transition::~Transition() {
    // The coroutine uses this object, so it is stopped before its layer is taken away.
    ui_.sequencer.Stop(run_);
    Finish();
}

bool Transition::IsRunning() const {
    return ui_.sequencer.IsRunning(run_);
}

void Transition::LoadLevel(std::string scene, float duration, scene::Rgba color) {
    if (IsRunning()) {
        log::Info("transition to \"" + scene + "\" ignored: the transition to \"" + target_ +
                  "\" is still running");
        return;
    }
    target_ = scene;
    if (!ui_.scene.IsAlive(canvasObject)) {
        canvasObject = CreateLayer();
    }
    // A child of the layer, so it is destroyed with it in Finish.
    const scene::ObjectId state = ui_.scene.Create("Transition", canvasObject);
    ui_.scene.AddComponent(state, TransitionState{scene, duration, color});
    run_ = ui_.sequencer.Start(Fade(std::move(scene), duration, color), {.name = "transition"});
}

scene::ObjectId Transition::CreateLayer() {
    scene::Scene& scene = ui_.scene;
    const scene::ObjectId layer = scene.Create(std::string(LayerName));
    // Without this mark the swap to the next screen would destroy the layer in mid-fade.
    scene.AddComponent(layer, Persistent{});
    scene.AddComponent(layer, CanvasRoot{});
    LayoutCanvas(scene, layer, ui_.CanvasSize());
    return layer;
}

void Transition::Relayout() {
    if (ui_.scene.IsAlive(canvasObject)) {
        LayoutCanvas(ui_.scene, canvasObject, ui_.CanvasSize());
    }
}

void Transition::SetOverlayAlpha(float alpha) {
    if (auto* image = ui_.scene.GetComponent<scene::Sprite>(overlay)) {
        image->alpha = std::clamp(alpha, 0.0f, 1.0f);
    }
}

// The arguments are taken by value because the coroutine outlives the LoadLevel call that starts
// it.
sequence::Routine Transition::Fade(std::string scene, float duration, scene::Rgba color) {
    // Created first under the layer, so everything shown later draws over it.
    overlay = CreateImage(ui_.scene, "Overlay", canvasObject, RectTransform::Stretch(),
                          Image{.sprite = "white",
                                .color = {color.r, color.g, color.b, 1.0f},
                                .alpha = 0.0f,
                                .sortingOrder = LayerSortingOrder});
    const float half = duration * 0.5f;

    // With duration 1 and frames of 0.25 s, half is 0.5 and the alpha goes 0.5, then 1. A zero
    // duration covers at the first step and avoids dividing by zero.
    for (float t = 0.0f;;) {
        t += ui_.frameDt;
        SetOverlayAlpha(half > 0.0f ? t / half : 1.0f);
        if (t >= half) {
            break;
        }
        co_await sequence::NextFrame();
    }
    SetOverlayAlpha(1.0f);
    // Leaves the overlay opaque for a frame before loading begins.
    co_await sequence::NextFrame();

    // Waits as many frames as the popup library gives for the indicator, before creating it.
    const int loadFrames = ui_.popups.LoadFrames(LoadingPopupName);
    for (int frame = 0; frame < loadFrames; ++frame) {
        co_await sequence::NextFrame();
    }
    ShowLoadingIndicator();

    const ScreenManager::LoadId load = screens_.LoadScreen(scene);
    co_await sequence::Until(
        [this, load] { return screens_.State(load) != ScreenManager::LoadState::Loading; });
    // A failed load is only logged; the clearing half still runs, so the layer does not stay over
    // the screen.
    if (screens_.State(load) == ScreenManager::LoadState::Failed) {
        log::Error("transition to \"" + scene + "\": the screen did not load; staying");
    }

    HideLoadingIndicator();
    for (float t = 0.0f;;) {
        t += ui_.frameDt;
        // The same steps in reverse: with half 0.5 and frames of 0.25 s, the alpha goes 0.5, then
        // 0.
        SetOverlayAlpha(half > 0.0f ? 1.0f - t / half : 0.0f);
        if (t >= half) {
            break;
        }
        co_await sequence::NextFrame();
    }
    SetOverlayAlpha(0.0f);
    co_await sequence::NextFrame();
    Finish();
}

void Transition::ShowLoadingIndicator() {
    loading_ = ui_.popups.Create(LoadingPopupName, ui_, canvasObject);
    if (!loading_) {
        return;  // logged; the fade goes on without it
    }
    scene::Scene& scene = ui_.scene;
    Layout(scene, loading_->Root(), ui_.CanvasSize());
    // Raised to the layer's order so that the overlay does not cover it, and done before Awake.
    ShiftSortingOrder(scene, loading_->Root(), LayerSortingOrder);
    loading_->Awake();
}

void Transition::HideLoadingIndicator() {
    if (!loading_) {
        return;
    }
    // The id is read before the popup is released; the object is then destroyed only if it is
    // still alive.
    const scene::ObjectId root = loading_->Root();
    loading_.reset();
    if (ui_.scene.IsAlive(root)) {
        ui_.scene.Destroy(root);
    }
}

void Transition::Update(float dt) {
    // The indicator belongs to the transition, not to the current screen, so it gets its frames
    // here.
    if (loading_) {
        loading_->Tick(dt);
    }
}

void Transition::Finish() {
    HideLoadingIndicator();
    if (ui_.scene.IsAlive(canvasObject)) {
        ui_.scene.Destroy(canvasObject);
    }
    canvasObject = {};
    overlay = {};
}

void ScreenTransition::PerformTransition() const {
    if (!transition) {
        log::Error("screen transition to \"" + Scene + "\" has no transition to run it");
        return;
    }
    transition->LoadLevel(Scene, Duration, Color);
}

}  // namespace cf::ui
