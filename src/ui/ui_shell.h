#pragma once

#include <filesystem>

#include "platform/audio/audio_device.h"
#include "platform/input/pointer.h"
#include "platform/render/geometry.h"
#include "platform/scene/scene.h"
#include "platform/sequence/sequencer.h"
#include "platform/tween/tween_engine.h"
#include "ui/pointer_router.h"
#include "ui/popup_library.h"
#include "ui/screen_manager.h"
#include "ui/transition.h"
#include "ui/ui_context.h"

namespace cf::ui {

// The interface as one piece: popup and screen libraries, pointer routing, the current screen
// and transitions, over the engine's scene, tweens and sequencer. The window main and headless
// runs make one and call Update as the frame's screen step.
class UiShell {
public:
    UiShell(GameServices& services, scene::Scene& scene, tween::TweenEngine& tweens,
            sequence::Sequencer& sequencer, audio::AudioDevice& audio,
            render::ScreenSize screen = {});
    ~UiShell();
    UiShell(const UiShell&) = delete;
    UiShell& operator=(const UiShell&) = delete;

    // Step 2 of the frame, before behaviours, timed sequences and the board's systems: due screen
    // swaps, pointer routing, then the screen's and its popups' frames.
    void Update(float dt, const input::PointerState& pointer);

    // Lays out every interface root again for the new size.
    void SetScreenSize(render::ScreenSize screen);
    // Loads <folder>/*.wav into the audio device as the collection every screen's sound system
    // gets from then on.
    void LoadSounds(const std::filesystem::path& folder);

    // Whether the board must ignore the pointer this frame (see PointerRouter::PointerTaken).
    bool PointerTaken() const { return pointer_.PointerTaken(); }

    UiContext& Context() { return context_; }
    PopupLibrary& Popups() { return popups_; }
    ScreenLibrary& Screens() { return screens_; }
    ScreenManager& Manager() { return manager_; }
    Transition& Transitions() { return transition_; }
    PointerRouter& Pointer() { return pointer_; }

private:
    PopupLibrary popups_;
    ScreenLibrary screens_;
    PointerRouter pointer_;
    UiContext context_;
    ScreenManager manager_;
    Transition transition_;
};

}  // namespace cf::ui
