#pragma once

#include <string>

#include "platform/audio/audio_device.h"
#include "platform/scene/scene.h"
#include "ui/sound_fx.h"

namespace cf::ui {

// Marks the object whose player plays the screen's music: a looping track that starts when the
// object becomes active and stops when it goes. Its mute follows the music switch.
struct BackgroundMusic {
    AudioSource audioSource{.clip = {"music_main", 0.0},
                            .volume = 1.0f,
                            .loop = true,
                            .mute = false,
                            .isPlaying = false};
    audio::AudioDevice* device = nullptr;

    void OnEnable(scene::Scene& scene, scene::ObjectId self);
    void OnDisable(scene::Scene& scene, scene::ObjectId self);
    void SetMute(bool muted);
};

// An object carrying a BackgroundMusic that plays `clip` through `device`.
scene::ObjectId CreateBackgroundMusic(scene::Scene& scene, audio::AudioDevice& device,
                                      std::string clip, scene::ObjectId parent = {});

}  // namespace cf::ui
