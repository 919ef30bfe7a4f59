#include "play/popups/sound_switches.h"

#include <string_view>

#include "platform/audio/sound_player.h"
#include "platform/prefs/preferences.h"
#include "ui/popup_kit.h"
#include "ui/sprite_swapper.h"

namespace cf::play::sound_switches {

namespace {

int Stored(const prefs::Preferences& store, std::string_view key) {
    return store.GetInt(key, 1);
}

}  // namespace

int StoredMusic(const prefs::Preferences& store) {
    return Stored(store, audio::SoundPlayer::MusicEnabledKey);
}

int StoredSound(const prefs::Preferences& store) {
    return Stored(store, audio::SoundPlayer::SoundEnabledKey);
}

int ToggleMusic(GameServices& services) {
    const int value = StoredMusic(services.prefs);
    services.sound.SetMusicEnabled(value == 0);
    services.prefs.SetInt(audio::SoundPlayer::MusicEnabledKey, 1 - value);
    return 1 - value;
}

int ToggleSound(GameServices& services) {
    const int value = StoredSound(services.prefs);
    services.sound.SetSoundEnabled(value == 0);
    services.prefs.SetInt(audio::SoundPlayer::SoundEnabledKey, 1 - value);
    return 1 - value;
}

scene::ObjectId CreateSwitchButton(scene::Scene& scene, std::string kind, scene::ObjectId parent,
                                   ui::Vec2 position, std::function<void()> onClick) {
    const scene::ObjectId button =
        ui::kit::CreateRoundButton(scene, kind, parent, position, kind + "_on", std::move(onClick));
    // The swapper takes full sprite names, such as button_music_off, while the call above is given
    // the short music_on.
    scene.AddComponent(button, ui::SpriteSwapper{.enabledSprite = "button_" + kind + "_on",
                                                 .disabledSprite = "button_" + kind + "_off"});
    return button;
}

void ShowSwitch(scene::Scene& scene, scene::ObjectId button, int value) {
    if (const auto* swapper = scene.GetComponent<ui::SpriteSwapper>(button)) {
        swapper->SetEnabled(scene, button, value == 1);
    }
}

}  // namespace cf::play::sound_switches
