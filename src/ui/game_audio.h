#pragma once

#include <string_view>

#include "platform/audio/audio_device.h"
#include "ui/sound_fx.h"

namespace cf::ui {

// The older pair of players, kept for scenes that still carry it: one for effects at full volume,
// one looping music player at 0.6 that waits to be started. Each obeys its own stored switch
// ("gameSoundKey", "gameMusicKey"; absent counts as on).
class GameAudio {
public:
    static constexpr float EffectVolume = 1.0f;
    static constexpr float MusicVolume = 0.6f;

    explicit GameAudio(audio::AudioDevice& device);

    void PlaySoundFx(std::string_view clip);
    void PlayMusic(std::string_view clip);
    // The device cannot hold a track's place once stopped, so a pause silences the track and a
    // resume lets it be heard again.
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();

    const AudioSource& EffectPlayer() const { return effect_; }
    const AudioSource& MusicPlayer() const { return music_; }

private:
    audio::AudioDevice& device_;
    AudioSource effect_;
    AudioSource music_;
    bool paused_ = false;
};

}  // namespace cf::ui
