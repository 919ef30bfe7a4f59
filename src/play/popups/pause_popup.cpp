#include "play/popups/pause_popup.h"

#include "play/popups/confirmation_popup.h"
#include "play/popups/sound_switches.h"
#include "ui/base_screen.h"
#include "ui/popup_kit.h"

namespace cf::play {

namespace kit = ui::kit;
using ui::RectTransform;

PausePopup::PausePopup(ui::UiContext& ui, scene::ObjectId root, const LevelPopupServices&)
    : AnimatedPopup(ui, root, {900, 1180}) {
    scene::Scene& scene = GetScene();
    kit::CreateTitle(scene, content_, "Paused", 680.0f);
    kit::CreateTextButton(scene, "continue", content_, RectTransform::Fixed({460, 128}, {0, 260}),
                          kit::ButtonColor::Green, "Continue",
                          [this] { OnContinueButtonPressed(); });
    kit::CreateTextButton(scene, "restart", content_, RectTransform::Fixed({460, 128}, {0, 90}),
                          kit::ButtonColor::Orange, "Restart",
                          [this] { OnRestartButtonPressed(); });
    kit::CreateTextButton(scene, "quit", content_, RectTransform::Fixed({460, 128}, {0, -80}),
                          kit::ButtonColor::Red, "Quit", [this] { OnQuitButtonPressed(); });
    musicButton = sound_switches::CreateSwitchButton(scene, "music", content_, {-110, -300},
                                                     [this] { OnMusicButtonPressed(); });
    soundButton = sound_switches::CreateSwitchButton(scene, "sound", content_, {110, -300},
                                                     [this] { OnSoundButtonPressed(); });
    // Closing counts as continuing, so both buttons share one handler.
    kit::CreateCloseButton(scene, content_, [this] { OnContinueButtonPressed(); });
}

void PausePopup::Start() {
    scene::Scene& scene = GetScene();
    sound_switches::ShowSwitch(scene, musicButton, sound_switches::StoredMusic(ui_.services.prefs));
    sound_switches::ShowSwitch(scene, soundButton, sound_switches::StoredSound(ui_.services.prefs));
    AnimatedPopup::Start();
}

void PausePopup::OnContinueButtonPressed() {
    Close();
}

void PausePopup::OnRestartButtonPressed() {
    if (!ParentScreen) {
        return;
    }
    // The answer comes later, when this popup may be gone. The handler therefore captures the root
    // ids and the screen, not `this`, and looks both popups up again.
    const scene::ObjectId pauseRoot = Root();
    ui::BaseScreen* screen = ParentScreen;
    screen->OpenPopup<ConfirmationPopup>(
        std::string(popup_names::Confirmation),
        [screen, pauseRoot](ConfirmationPopup& confirmation) {
            const scene::ObjectId confirmationRoot = confirmation.Root();
            confirmation.SetInfo(RestartTitle, RestartQuestion,
                                 [screen, pauseRoot, confirmationRoot] {
                                     // On a screen that is not a LevelPopupHost no life is taken
                                     // and nothing restarts, yet both popups still close.
                                     if (auto* host = dynamic_cast<LevelPopupHost*>(screen)) {
                                         // The life is taken before the restart, while both popups
                                         // are still open.
                                         host->PenalizePlayer();
                                         host->RestartGame();
                                     }
                                     // Both close in one step: the stacks give up the top two.
                                     if (ui::Popup* pause = screen->FindPopup(pauseRoot)) {
                                         // The lookup gives null for a popup that is no longer
                                         // there, for instance if the restart already closed it,
                                         // and then there is nothing to close.
                                         pause->Close();
                                     }
                                     if (ui::Popup* asked = screen->FindPopup(confirmationRoot)) {
                                         asked->Close();
                                     }
                                 });
        },
        true);
}

void PausePopup::OnQuitButtonPressed() {
    if (LevelPopupHost* host = GameScreen()) {
        // The pause popup does not close itself here, so declining the question leads back to it.
        host->OpenQuitGamePopup();
    }
}

void PausePopup::OnMusicButtonPressed() {
    sound_switches::ShowSwitch(GetScene(), musicButton, sound_switches::ToggleMusic(ui_.services));
}

void PausePopup::OnSoundButtonPressed() {
    sound_switches::ShowSwitch(GetScene(), soundButton, sound_switches::ToggleSound(ui_.services));
}

LevelPopupHost* PausePopup::GameScreen() const {
    // Looked up on each use rather than cached; null when there is no parent or it is not a level
    // host.
    return dynamic_cast<LevelPopupHost*>(ParentScreen);
}

}  // namespace cf::play
