/*
 * Runs a popup's life: linking itself to its root object, starting on the first active tick,
 * updating, and closing at once or after an animation. Listeners may destroy the root, so its
 * existence is tested again after they run. Timers made with After belong to the popup and are
 * stopped with it.
 */
#include "ui/popup.h"

#include "platform/scene/components.h"
#include "ui/base_screen.h"

namespace cf::ui {

Popup::Popup(UiContext& ui, scene::ObjectId root) : ui_(ui), root_(root) {
    if (ui_.scene.IsAlive(root_)) {
        ui_.scene.AddComponent(root_, PopupObject{this});
    }
}

Popup::~Popup() {
    // The callbacks may hold `this`, as the one in Close does, so they must not outlive the popup.
    for (sequence::TaskId task : tasks_) {
        ui_.sequencer.Stop(task);
    }
    if (ui_.scene.IsAlive(root_)) {
        ui_.scene.RemoveComponent<PopupObject>(root_);
    }
}

void Popup::Awake() {
    animator = GetScene().HasComponent<scene::Animator>(root_) ? root_ : scene::ObjectId{};
}

void Popup::Start() {
    OnOpen.Invoke();
}

void Popup::Update(float) {}

void Popup::Tick(float dt) {
    if (!Exists() || !GetScene().ActiveInHierarchy(root_)) {
        return;
    }
    if (!started_) {
        started_ = true;
        Start();
        if (!Exists()) {
            return;
        }
    }
    Update(dt);
}

void Popup::Close() {
    if (closing_) {
        return;
    }
    // Set before the listeners run, so a listener that calls Close again returns at the top
    // instead of recursing.
    closing_ = true;
    OnClose.Invoke();
    if (ParentScreen) {
        ParentScreen->ClosePopup();
    }
    scene::Scene& scene = GetScene();
    if (auto* states = scene.GetComponent<scene::Animator>(animator)) {
        states->SetTrigger(CloseState);
        // The root stays alive for the animation; something else may destroy it first, hence the
        // test in the callback.
        After(DestroyDelay, [this] {
            if (Exists()) {
                GetScene().Destroy(root_);
            }
        });
        return;
    }
    if (Exists()) {
        scene.Destroy(root_);
    }
}

sequence::TaskId Popup::After(double seconds, std::function<void()> callback) {
    // Drops finished timers first, so the list does not keep growing while the popup is open.
    std::erase_if(tasks_, [this](sequence::TaskId id) { return !ui_.sequencer.IsRunning(id); });
    const sequence::TaskId task = ui_.sequencer.After(seconds, std::move(callback));
    tasks_.push_back(task);
    return task;
}

Popup* FindPopup(const scene::Scene& scene, scene::ObjectId root) {
    const auto* link = scene.GetComponent<PopupObject>(root);
    return link ? link->popup : nullptr;
}

}  // namespace cf::ui
