#include "ui/ui_shell.h"

#include "ui/loading_popup.h"

namespace cf::ui {

UiShell::UiShell(GameServices& services, scene::Scene& scene, tween::TweenEngine& tweens,
                 sequence::Sequencer& sequencer, audio::AudioDevice& audio,
                 render::ScreenSize screen)
    : context_{.services = services,
               .scene = scene,
               .tweens = tweens,
               .sequencer = sequencer,
               .audio = audio,
               .popups = popups_,
               .pointer = pointer_,
               .transition = nullptr,
               .canvas = {},
               .soundCollections = {},
               .frameDt = 0.0f},
      manager_(context_, screens_),
      transition_(context_, manager_) {
    context_.canvas.screen = screen;
    context_.transition = &transition_;
    RegisterLoadingPopup(popups_);
}

UiShell::~UiShell() = default;

void UiShell::Update(float dt, const input::PointerState& pointer) {
    context_.frameDt = dt;
    manager_.FinishLoads();
    pointer_.Update(context_.scene, pointer, context_.canvas);
    manager_.Tick(dt);
    transition_.Update(dt);
}

void UiShell::SetScreenSize(render::ScreenSize screen) {
    // CanvasSize derives from this, so it must change before the layouts below.
    context_.canvas.screen = screen;
    scene::Scene& scene = context_.scene;
    for (scene::ObjectId root : scene.FindObjectsOfType<CanvasRoot>()) {
        LayoutCanvas(scene, root, context_.CanvasSize());
    }
}

void UiShell::LoadSounds(const std::filesystem::path& folder) {
    context_.soundCollections.push_back(
        LoadSoundCollection(folder.filename().string(), folder, context_.audio));
}

}  // namespace cf::ui
