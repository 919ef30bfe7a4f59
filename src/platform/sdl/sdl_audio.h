#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_device.h"

namespace cf::sdl {

// SDL2_mixer sound: one mixer channel per effect player, music streamed from its file.
class SdlAudioDevice : public audio::AudioDevice {
public:
    // True while no audio device is open (none could be, or a deferred one is not yet); requests
    // are then accepted and dropped, but for music, which a deferred device starts once open.
    virtual bool Silent() const = 0;
    // Opens a deferred device; nothing once opening was tried.
    virtual void Open() = 0;
};

enum class AudioOpening {
    Now,
    // At Open(): a sound server that is slow to answer (or absent, after a search of the
    // drivers) then holds up a later frame rather than the first.
    WhenAsked,
};

// SDL2_mixer is loaded when the device opens (the package depends on it).
inline constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// The audio device; when the mixer cannot be loaded or the device opened, it logs once and the
// result plays nothing.
std::unique_ptr<SdlAudioDevice> CreateSdlAudio(int effectPlayers,
                                               AudioOpening opening = AudioOpening::Now,
                                               std::string mixerLibrary = kMixerLibrary);

}  // namespace cf::sdl
