#pragma once

#include <memory>

#include "platform/audio/audio_device.h"

namespace cf::sdl {

// SDL2_mixer sound: one mixer channel per effect player, music streamed from its file.
class SdlAudioDevice : public audio::AudioDevice {
public:
    // True when no audio device could be opened; every request is then accepted and dropped.
    virtual bool Silent() const = 0;
};

// Opens the audio device; when that fails it logs once and the result plays nothing.
std::unique_ptr<SdlAudioDevice> CreateSdlAudio(int effectPlayers);

}  // namespace cf::sdl
