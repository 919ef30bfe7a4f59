#include "play/popups/settings_popup.h"

#include "online/analytics_uploader.h"
#include "play/popups/sound_switches.h"
#include "ui/popup_kit.h"
#include "ui/sprite_swapper.h"

namespace cf::play {

namespace kit = ui::kit;
using ui::RectTransform;

SettingsPopup::SettingsPopup(ui::UiContext& ui, scene::ObjectId root, std::string backTo)
    : AnimatedPopup(ui, root, {900, 900}) {
    scene::Scene& scene = GetScene();
    transition.Scene = std::move(backTo);
    transition.transition = ui.transition;
    transition.Duration = ui::kScreenChangeSeconds;
    kit::CreateTitle(scene, content_, "Settings", 680.0f);
    kit::CreateLabel(scene, "MusicCaption", content_, RectTransform::Fixed({300, 56}, {-130, 40}),
                     "Music", kit::kSmallSize);
    kit::CreateLabel(scene, "SoundCaption", content_, RectTransform::Fixed({300, 56}, {130, 40}),
                     "Sound", kit::kSmallSize);
    musicButton = sound_switches::CreateSwitchButton(scene, "music", content_, {-130, 150},
                                                     [this] { OnMusicButtonPressed(); });
    soundButton = sound_switches::CreateSwitchButton(scene, "sound", content_, {130, 150},
                                                     [this] { OnSoundButtonPressed(); });
    analyticsButton = kit::CreateTextButton(
        scene, "analytics", content_, RectTransform::Fixed({520, 100}, {0, -50}),
        kit::ButtonColor::Grey, "", [this] { OnAnalyticsButtonPressed(); });
    ShowAnalyticsSwitch();
    kit::CreateTextButton(scene, "back", content_, RectTransform::Fixed({420, 128}, {0, -200}),
                          kit::ButtonColor::Orange, "Back", [this] { OnBackButtonPressed(); });
    kit::CreateCloseButton(scene, content_, [this] { Close(); });
}

void SettingsPopup::Start() {
    AnimatedPopup::Start();
    scene::Scene& scene = GetScene();
    currentMusic = sound_switches::StoredMusic(ui_.services.prefs);
    if (currentMusic == 0) {
        if (const auto* swapper = scene.GetComponent<ui::SpriteSwapper>(musicButton)) {
            swapper->SwapSprite(scene, musicButton);
        }
    }
    currentSound = sound_switches::StoredSound(ui_.services.prefs);
    if (currentSound == 0) {
        if (const auto* swapper = scene.GetComponent<ui::SpriteSwapper>(soundButton)) {
            swapper->SwapSprite(scene, soundButton);
        }
    }
}

void SettingsPopup::OnMusicButtonPressed() {
    currentMusic = sound_switches::ToggleMusic(ui_.services);
    sound_switches::ShowSwitch(GetScene(), musicButton, currentMusic);
}

void SettingsPopup::OnSoundButtonPressed() {
    currentSound = sound_switches::ToggleSound(ui_.services);
    sound_switches::ShowSwitch(GetScene(), soundButton, currentSound);
}

void SettingsPopup::OnAnalyticsButtonPressed() {
    online::AnalyticsUploader::SetSendingEnabled(
        ui_.services.prefs, !online::AnalyticsUploader::SendingEnabled(ui_.services.prefs));
    ShowAnalyticsSwitch();
}

void SettingsPopup::ShowAnalyticsSwitch() {
    if (scene::Label* label = kit::ButtonLabel(GetScene(), analyticsButton)) {
        label->text = online::AnalyticsUploader::SendingEnabled(ui_.services.prefs)
                          ? "Usage data: on"
                          : "Usage data: off";
    }
}

void SettingsPopup::OnBackButtonPressed() {
    transition.PerformTransition();
}

}  // namespace cf::play
