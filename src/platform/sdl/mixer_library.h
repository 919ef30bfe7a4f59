#pragma once

// Internal to the SDL backend: includes SDL_mixer.

#include <SDL_mixer.h>

#include <string>

namespace cf::sdl {

// SDL_mixer's entry points, found in the library when the sound device opens: the mixer and the
// decoders it brings along are not needed to draw the first frame.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV) loadWav = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_GroupOldest) groupOldest = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
};

// The library of that file name, loaded once per process and kept; null when it cannot be, with
// `error` saying why (the file, or the entry point it lacks). Main thread only.
const MixerLibrary* LoadMixerLibrary(const std::string& file, std::string& error);

}  // namespace cf::sdl
