/*
 * Plays one-shot effects and a looping music track through one audio device. Both play calls read
 * their stored switch first, so turning a switch off blocks later starts and leaves a track
 * already playing alone. The two AudioSource records mirror what was last started, and pausing,
 * resuming and stopping go by the music record and the paused flag.
 */
#include "ui/game_audio.h"

#include <string>

#include "ui/constants.h"
#include "ui/game_helper.h"

namespace cf::ui {

GameAudio::GameAudio(audio::AudioDevice& device) : device_(device) {
    effect_.volume = EffectVolume;
    music_.volume = MusicVolume;
    music_.loop = true;
}

void GameAudio::PlaySoundFx(std::string_view clip) {
    if (GameHelper::GetInt4Key(Constants::GameSoundKey, Constants::GameSoundDefault) != 1) {
        return;
    }
    effect_.clip = {std::string(clip), device_.ClipSeconds(clip)};
    effect_.isPlaying = true;
    device_.PlayEffect(clip, effect_.volume);
}

void GameAudio::PlayMusic(std::string_view clip) {
    if (GameHelper::GetInt4Key(Constants::GameMusicKey, Constants::GameMusicDefault) != 1) {
        return;
    }
    music_.clip = {std::string(clip), device_.ClipSeconds(clip)};
    music_.isPlaying = true;
    // Clears a pause left from the previous track; the unmute below goes with it, or the new track
    // would start silent.
    paused_ = false;
    device_.SetMusicVolume(music_.volume);
    device_.SetMusicMuted(false);
    device_.PlayMusic(clip, music_.loop);
}

void GameAudio::PauseMusic() {
    if (music_.isPlaying && !paused_) {
        paused_ = true;
        device_.SetMusicMuted(true);
    }
}

void GameAudio::ResumeMusic() {
    if (music_.isPlaying && paused_) {
        paused_ = false;
        device_.SetMusicMuted(false);
    }
}

void GameAudio::StopMusic() {
    if (music_.isPlaying) {
        device_.StopMusic();
    }
    music_.isPlaying = false;
    paused_ = false;
}

}  // namespace cf::ui
