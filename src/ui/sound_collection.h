#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace cf::ui {

// A clip as the sound system knows it: the audio device plays it by name.
struct AudioClip {
    std::string name;  // the clip's file name without extension; empty for no clip
    double seconds = 0.0;

    bool IsEmpty() const { return name.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

// A named set of clips, the unit a screen's sound system is given.
struct SoundCollection {
    std::string name;
    std::vector<AudioClip> Sounds;
};

// Every readable .wav of `folder`, in name order, loaded into `device` so it can play them. A
// folder that cannot be read gives an empty collection; the device logs why.
SoundCollection LoadSoundCollection(std::string name, const std::filesystem::path& folder,
                                    audio::AudioDevice& device);

}  // namespace cf::ui
