#include "platform/sdl/mixer_library.h"

#include <dlfcn.h>

#include <map>
#include <memory>

namespace cf::sdl {
namespace {

struct Loaded {
    std::unique_ptr<MixerLibrary> library;  // null: failed, for `error`
    std::string error;
};

template <typename Function>
void Find(void* handle, const char* name, Function& out, std::string& missing) {
    out = reinterpret_cast<Function>(dlsym(handle, name));
    if (out == nullptr && missing.empty()) {
        missing = name;
    }
}

Loaded Load(const std::string& file) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        return {nullptr, "cannot load " + file + " (" + (why ? why : "unknown reason") + ")"};
    }
    auto library = std::make_unique<MixerLibrary>();
    std::string missing;
    Find(handle, "Mix_OpenAudio", library->openAudio, missing);
    Find(handle, "Mix_CloseAudio", library->closeAudio, missing);
    Find(handle, "Mix_AllocateChannels", library->allocateChannels, missing);
    Find(handle, "Mix_LoadWAV", library->loadWav, missing);
    Find(handle, "Mix_FreeChunk", library->freeChunk, missing);
    Find(handle, "Mix_LoadMUS", library->loadMusic, missing);
    Find(handle, "Mix_FreeMusic", library->freeMusic, missing);
    Find(handle, "Mix_PlayChannel", library->playChannel, missing);
    Find(handle, "Mix_Playing", library->playing, missing);
    Find(handle, "Mix_HaltChannel", library->haltChannel, missing);
    Find(handle, "Mix_GroupOldest", library->groupOldest, missing);
    Find(handle, "Mix_Volume", library->volume, missing);
    Find(handle, "Mix_PlayMusic", library->playMusic, missing);
    Find(handle, "Mix_PlayingMusic", library->playingMusic, missing);
    Find(handle, "Mix_HaltMusic", library->haltMusic, missing);
    Find(handle, "Mix_VolumeMusic", library->volumeMusic, missing);
    if (!missing.empty()) {
        dlclose(handle);
        return {nullptr, file + " has no " + missing + " (SDL2_mixer 2.6 or later is needed)"};
    }
    // Kept open: chunks and music made with it live until the device closes.
    return {std::move(library), {}};
}

}  // namespace

const MixerLibrary* LoadMixerLibrary(const std::string& file, std::string& error) {
    static std::map<std::string, Loaded> loaded;
    auto it = loaded.find(file);
    if (it == loaded.end()) {
        it = loaded.emplace(file, Load(file)).first;
    }
    error = it->second.error;
    return it->second.library.get();
}

}  // namespace cf::sdl
