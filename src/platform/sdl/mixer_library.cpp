#include "platform/sdl/mixer_library.h"

#include <memory>

#include "platform/dynamic/run_time_library.h"

namespace cf::sdl {
namespace {

dynamic::LoadResult<MixerLibrary> Load(const std::string& file) {
    std::string error;
    std::unique_ptr<dynamic::RunTimeLibrary> handle = dynamic::RunTimeLibrary::Open(file, error);
    if (!handle) {
        return {nullptr, error};
    }
    auto library = std::make_unique<MixerLibrary>();
    handle->Find("Mix_OpenAudio", library->openAudio);
    handle->Find("Mix_CloseAudio", library->closeAudio);
    handle->Find("Mix_AllocateChannels", library->allocateChannels);
    handle->Find("Mix_LoadWAV", library->loadWav);
    handle->Find("Mix_FreeChunk", library->freeChunk);
    handle->Find("Mix_LoadMUS", library->loadMusic);
    handle->Find("Mix_FreeMusic", library->freeMusic);
    handle->Find("Mix_PlayChannel", library->playChannel);
    handle->Find("Mix_Playing", library->playing);
    handle->Find("Mix_HaltChannel", library->haltChannel);
    handle->Find("Mix_GroupOldest", library->groupOldest);
    handle->Find("Mix_Volume", library->volume);
    handle->Find("Mix_PlayMusic", library->playMusic);
    handle->Find("Mix_PlayingMusic", library->playingMusic);
    handle->Find("Mix_HaltMusic", library->haltMusic);
    handle->Find("Mix_VolumeMusic", library->volumeMusic);
    if (!handle->Missing().empty()) {
        handle->Close();
        return {nullptr,
                file + " has no " + handle->Missing() + " (SDL2_mixer 2.6 or later is needed)"};
    }
    // Kept open: chunks and music made with it live until the device closes.
    return {std::move(library), {}};
}

}  // namespace

const MixerLibrary* LoadMixerLibrary(const std::string& file, std::string& error) {
    return dynamic::LoadOnce<MixerLibrary>(file, error, Load);
}

}  // namespace cf::sdl
