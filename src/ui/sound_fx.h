#pragma once

#include "ui/sound_collection.h"

namespace cf::ui {

// The state of one audio player; the audio device does the playing.
struct AudioSource {
    AudioClip clip;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    bool isPlaying = false;
};

// On each pooled effect object of a sound system.
struct SoundFx {
    AudioSource audioSource;
};

}  // namespace cf::ui
