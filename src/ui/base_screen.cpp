#include "ui/base_screen.h"

#include "platform/audio/sound_player.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "ui/elements.h"
#include "ui/panel.h"
#include "ui/pointer_router.h"
#include "ui/popup_kit.h"
#include "ui/popup_library.h"
#include "ui/sound_system.h"

namespace cf::ui {

BaseScreen::BaseScreen(UiContext& ui, std::string name) : ui_(ui), name_(std::move(name)) {
    scene::Scene& scene = ui_.scene;
    root_ = scene.Create(name_);
    Canvas = scene.Create("Canvas", root_);
    scene.AddComponent(Canvas, CanvasRoot{});
    LayoutCanvas(scene, Canvas, ui_.CanvasSize());
    Panel = CreatePanelTemplate(scene, root_);
    if (!ui_.soundCollections.empty()) {
        soundSystem_ = std::make_unique<SoundSystem>(ui_, ui_.soundCollections, root_);
    }
}

BaseScreen::~BaseScreen() {
    // Routines go first: OpenSteps uses this screen after every wait, so none may resume once
    // members start to go.
    for (sequence::TaskId task : tasks_) {
        ui_.sequencer.Stop(task);
    }
    // Popups and sounds are released while the objects under root_ still exist.
    popups_.clear();
    soundSystem_.reset();
    if (ui_.scene.IsAlive(root_)) {
        ui_.scene.Destroy(root_);
    }
}

void BaseScreen::Start() {
    ui_.services.sound.SetSink(soundSystem_.get());
    if (soundSystem_) {
        soundSystem_->Start();
    }
}

void BaseScreen::Update(float) {}

scene::ObjectId BaseScreen::FindButton(std::string_view name) {
    const scene::Scene& scene = ui_.scene;
    const auto usable = [&](scene::ObjectId id) {
        if (!scene.ActiveInHierarchy(id) || !scene.IsDescendantOf(id, root_)) {
            return false;
        }
        for (const scene::ObjectId popup : CurrentPopups) {
            if (scene.IsAlive(popup) && scene.IsDescendantOf(id, popup)) {
                return false;
            }
        }
        return true;
    };
    if (const scene::ObjectId named = kit::FindButton(scene, root_, name);
        !named.IsNull() && usable(named)) {
        return named;
    }
    for (const scene::ObjectId id : scene.FindObjectsOfType<PointerTarget>()) {
        if (scene.Name(id) == name && usable(id)) {
            return id;
        }
    }
    return scene::kNullObject;
}

void BaseScreen::Tick(float dt) {
    if (!started_) {
        started_ = true;
        Start();
    }
    Update(dt);
    // By index: a popup's frame may open another, which lands here only after its load.
    for (std::size_t i = 0; i < popups_.size(); ++i) {
        popups_[i]->Tick(dt);
    }
    // Apart from the destructor, popups are freed only here, after their frames, so one that
    // closes itself inside its own Tick is not deleted while still running.
    std::erase_if(popups_, [](const std::unique_ptr<Popup>& popup) { return !popup->Exists(); });
}

void BaseScreen::BeginOpen(OpenRequest request) {
    if (!ui_.popups.Exists(request.name)) {
        log::Error("screen \"" + name_ + "\": cannot open popup \"" + request.name +
                   "\": no such popup resource");
        return;
    }
    StartRoutine(OpenSteps(std::move(request)), "open popup");
}

// The request is taken by value because the routine outlives BeginOpen; a reference would dangle
// after the first wait.
sequence::Routine BaseScreen::OpenSteps(OpenRequest request) {
    ++loading_;
    const int frames = ui_.popups.LoadFrames(request.name);
    // With LoadFrames at 2 the routine yields twice and shows the popup on the second resume.
    for (int frame = 0; frame < frames; ++frame) {
        co_await sequence::NextFrame();
    }
    --loading_;
    Show(request);
}

scene::ObjectId BaseScreen::MakePanel() {
    scene::Scene& scene = ui_.scene;
    if (!scene.IsAlive(Panel)) {
        log::Error("screen \"" + name_ +
                   "\": its dimming panel template is gone; using a plain one");
        Panel = CreatePanelTemplate(scene, root_);
    }
    const scene::ObjectId panel = scene.Instantiate(Panel, Canvas);
    Layout(scene, panel, ui_.CanvasSize());
    return panel;
}

void BaseScreen::Show(OpenRequest& request) {
    scene::Scene& scene = ui_.scene;
    if (!scene.IsAlive(Canvas)) {
        log::Error("screen \"" + name_ + "\": no interface root to open popup \"" + request.name +
                   "\" under");
        return;
    }
    const scene::ObjectId panel = MakePanel();
    currentPanels.push_back(panel);
    ui_.tweens.Play(tween::FadeTo(panel, PanelAlpha, PanelFadeSeconds));

    std::unique_ptr<Popup> popup = ui_.popups.Create(request.name, ui_, Canvas);
    if (!popup) {
        // Nothing to dim for: leave no panel blocking the screen.
        currentPanels.pop_back();
        scene.Destroy(panel);
        return;
    }
    const scene::ObjectId root = popup->Root();
    Layout(scene, root, ui_.CanvasSize());
    popup->Awake();
    popup->ParentScreen = this;
    popup->ResourceName = request.name;
    Popup& shown = *popup;
    popups_.push_back(std::move(popup));
    const int shift = PopupSortingBase(CurrentPopups.size());
    topPopupBase_ = shift;
    if (!request.onOpened(shown)) {
        log::Error("popup \"" + request.name + "\" is not a " + request.typeName +
                   "; opened without filling it");
    }
    // After the opener's filling, so what it added rises too.
    if (shift != 0) {
        ShiftSortingOrder(scene, panel, shift);
        ShiftSortingOrder(scene, root, shift);
    }
    CurrentPopups.push_back(root);
    if (request.clickablePanel) {
        if (auto* dimming = scene.GetComponent<ui::Panel>(panel)) {
            dimming->SetPopup(root);
        }
    }
}

void BaseScreen::OnBackPressed() {
    if (loading_ > 0) {
        return;  // the popup on its way in is the one back would close
    }
    if (CurrentPopups.empty()) {
        Back();
        return;
    }
    const scene::ObjectId top = CurrentPopups.back();
    const Popup* popup = FindPopup(top);
    if (popup != nullptr && !popup->IsClosing()) {
        kit::PressButton(ui_.scene, top, "close");
    }
}

void BaseScreen::CloseCurrentPopup() {
    if (CurrentPopups.empty()) {
        return;
    }
    if (Popup* top = FindPopup(CurrentPopups.back())) {
        top->Close();
    }
}

void BaseScreen::ClosePopup() {
    if (CurrentPopups.empty()) {
        return;
    }
    const scene::ObjectId top = CurrentPopups.back();
    CurrentPopups.pop_back();
    topPopupBase_ = CurrentPopups.empty() ? PopupLayer : PopupSortingBase(CurrentPopups.size() - 1);
    scene::Scene& scene = ui_.scene;
    if (!scene.IsAlive(top) || currentPanels.empty()) {
        return;
    }
    const scene::ObjectId panel = currentPanels.back();
    currentPanels.pop_back();
    if (!scene.IsAlive(panel)) {
        return;
    }
    // A second tap on the fading panel must not close whatever lies under it.
    if (auto* dimming = scene.GetComponent<ui::Panel>(panel)) {
        dimming->SetPopup({});
    }
    ui_.tweens.KillTarget(panel);
    scene::Scene* owner = &scene;
    ui_.tweens.Play(tween::FadeTo(panel, 0.0f, PanelFadeSeconds).OnComplete([owner, panel] {
        if (owner->IsAlive(panel)) {
            owner->Destroy(panel);
        }
    }));
}

Popup* BaseScreen::FindPopup(scene::ObjectId root) const {
    return ui::FindPopup(ui_.scene, root);
}

void BaseScreen::Track(sequence::TaskId task) {
    // Dropping finished tasks on each addition keeps the list from growing over the screen's life.
    std::erase_if(tasks_, [this](sequence::TaskId id) { return !ui_.sequencer.IsRunning(id); });
    tasks_.push_back(task);
}

sequence::TaskId BaseScreen::After(double seconds, std::function<void()> callback) {
    const sequence::TaskId task = ui_.sequencer.After(seconds, std::move(callback));
    Track(task);
    return task;
}

sequence::TaskId BaseScreen::StartRoutine(sequence::Routine routine, std::string name,
                                          sequence::TaskOptions options) {
    options.name = name.empty() ? name_ : name_ + ": " + name;
    const sequence::TaskId task = ui_.sequencer.Start(std::move(routine), std::move(options));
    Track(task);
    return task;
}

void BaseScreen::SetSoundSystem(std::unique_ptr<SoundSystem> system) {
    if (ui_.services.sound.Sink() == soundSystem_.get() && started_) {
        ui_.services.sound.SetSink(system.get());
    }
    soundSystem_ = std::move(system);
}

}  // namespace cf::ui
