#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/clip_catalog.h"
#include "platform/log/log.h"
#include "platform/sdl/mixer_library.h"

namespace cf::sdl {

namespace {

// The sound libraries print their own lines on stderr while they look for a device (a machine
// without a sound card gets several); the game says what matters in one line of its own.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && sink >= 0) {
            dup2(sink, STDERR_FILENO);
        }
        if (sink >= 0) {
            close(sink);
        }
    }
    ~QuietStderr() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// Rounds to the nearest step of the mixer's 0 to 128 range: 0.5 gives 64, and anything above 1
// gives 128.
int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// The mixer with its device open; null, with the one line that says why, when the game has to go
// on without sound.
const MixerLibrary* OpenMixer(const std::string& file) {
    std::string loadError;
    const MixerLibrary* mix = LoadMixerLibrary(file, loadError);
    if (!mix) {
        log::Error("audio: " + loadError + "; the game goes on without sound");
        return nullptr;
    }
    int initFailed = 0;
    int openFailed = 0;
    {
        QuietStderr quiet;
        initFailed = SDL_InitSubSystem(SDL_INIT_AUDIO);
        if (initFailed == 0) {
            openFailed = mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024);
        }
    }
    if (initFailed != 0) {
        log::Error(std::string("audio: no audio subsystem (") + SDL_GetError() +
                   "); the game goes on without sound");
        return nullptr;
    }
    if (openFailed != 0) {
        log::Error(std::string("audio: cannot open the audio device (") + Mix_GetError() +
                   "); the game goes on without sound");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return mix;
}

class MixerAudioDevice final : public SdlAudioDevice {
public:
    MixerAudioDevice(int effectPlayers, AudioOpening opening, std::string mixerLibrary)
        : effectPlayers_(effectPlayers), mixerLibrary_(std::move(mixerLibrary)) {
        if (opening == AudioOpening::Now) {
            Open();
        }
    }

    void Open() override {
        if (tried_) {
            return;
        }
        tried_ = true;
        mix_ = OpenMixer(mixerLibrary_);
        if (!mix_) {
            return;
        }
        open_ = true;
        const int players = mix_->allocateChannels(std::max(effectPlayers_, 1));
        channelClips_.resize(static_cast<std::size_t>(players));
        ApplyMusicVolume();
        if (pendingMusic_) {
            const auto [name, loop] = *pendingMusic_;
            pendingMusic_.reset();
            PlayMusic(name, loop);
        }
    }

    ~MixerAudioDevice() override {
        if (!open_) {
            return;
        }
        mix_->haltChannel(-1);
        mix_->haltMusic();
        if (music_) {
            mix_->freeMusic(music_);
        }
        for (auto& [name, chunk] : chunks_) {
            if (chunk) {
                mix_->freeChunk(chunk);
            }
        }
        mix_->closeAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    bool Silent() const override { return !open_; }

    int LoadClips(const std::filesystem::path& folder) override {
        clips_.AddFolder(folder);
        return clips_.Size();
    }

    bool HasClip(std::string_view name) const override { return clips_.Find(name) != nullptr; }

    double ClipSeconds(std::string_view name) const override {
        const audio::ClipInfo* clip = clips_.Find(name);
        return clip ? clip->seconds : 0.0;
    }

    void PlayEffect(std::string_view name, float volume) override {
        const audio::ClipInfo* clip = Find(name);
        if (!clip || !open_ || effectsMuted_ || volume <= 0.0f) {
            return;
        }
        Mix_Chunk* chunk = Chunk(name, *clip);
        if (!chunk) {
            return;
        }
        const int channel = FreeChannel();
        mix_->volume(channel, MixerVolume(volume));
        if (mix_->playChannel(channel, chunk, 0) < 0) {
            log::Error("audio: cannot play \"" + std::string(name) + "\" (" + Mix_GetError() + ")");
            return;
        }
        channelClips_[static_cast<std::size_t>(channel)] = name;
    }

    void StopEffect(std::string_view name) override {
        if (!open_) {
            return;
        }
        for (std::size_t channel = 0; channel < channelClips_.size(); ++channel) {
            const int id = static_cast<int>(channel);
            if (channelClips_[channel] == name && mix_->playing(id)) {
                mix_->haltChannel(id);
            }
        }
    }

    void PlayMusic(std::string_view name, bool loop) override {
        const audio::ClipInfo* clip = Find(name);
        if (clip && !tried_) {
            pendingMusic_ = std::pair{std::string(name), loop};
        }
        if (!clip || !open_) {
            return;
        }
        if (music_ && musicName_ == name && mix_->playingMusic()) {
            return;
        }
        StopMusic();
        music_ = mix_->loadMusic(clip->path.c_str());
        if (!music_) {
            log::Error(clip->path.string() + ": cannot load music (" + Mix_GetError() + ")");
            return;
        }
        musicName_ = name;
        ApplyMusicVolume();
        if (mix_->playMusic(music_, loop ? -1 : 1) != 0) {
            log::Error("audio: cannot play music \"" + musicName_ + "\" (" + Mix_GetError() + ")");
        }
    }

    void StopMusic() override {
        pendingMusic_.reset();
        if (!open_ || !music_) {
            return;
        }
        mix_->haltMusic();
        mix_->freeMusic(music_);
        music_ = nullptr;
        musicName_.clear();
    }

    // The requested volume is kept even while muted, so unmuting returns to it.
    void SetMusicVolume(float volume) override {
        musicVolume_ = volume;
        ApplyMusicVolume();
    }

    void SetEffectsMuted(bool muted) override {
        effectsMuted_ = muted;
        if (muted && open_) {
            mix_->haltChannel(-1);
        }
    }

    // Music is muted through its volume and keeps running, so unmuting picks it up further along.
    void SetMusicMuted(bool muted) override {
        musicMuted_ = muted;
        ApplyMusicVolume();
    }

private:
    const audio::ClipInfo* Find(std::string_view name) const {
        const audio::ClipInfo* clip = clips_.Find(name);
        if (!clip) {
            log::Error("audio: no clip named \"" + std::string(name) + "\"");
        }
        return clip;
    }

    // Loaded on first use and kept; a file that fails stays null so it is reported once.
    Mix_Chunk* Chunk(std::string_view name, const audio::ClipInfo& clip) {
        auto it = chunks_.find(name);
        if (it == chunks_.end()) {
            Mix_Chunk* chunk = mix_->loadWav(clip.path.c_str());
            if (!chunk) {
                log::Error(clip.path.string() + ": cannot load sound (" + Mix_GetError() + ")");
            }
            it = chunks_.emplace(std::string(name), chunk).first;
        }
        return it->second;
    }

    int FreeChannel() const {
        for (std::size_t channel = 0; channel < channelClips_.size(); ++channel) {
            if (!mix_->playing(static_cast<int>(channel))) {
                return static_cast<int>(channel);
            }
        }
        const int oldest = mix_->groupOldest(-1);
        const int channel = oldest >= 0 ? oldest : 0;
        mix_->haltChannel(channel);
        return channel;
    }

    void ApplyMusicVolume() {
        if (open_) {
            mix_->volumeMusic(musicMuted_ ? 0 : MixerVolume(musicVolume_));
        }
    }

    int effectPlayers_;
    std::string mixerLibrary_;
    const MixerLibrary* mix_ = nullptr;  // set while open_
    bool tried_ = false;
    bool open_ = false;
    // Music asked for before a deferred device was opened: name and loop.
    std::optional<std::pair<std::string, bool>> pendingMusic_;
    audio::ClipCatalog clips_;
    // Owns the chunks until the destructor frees them. std::less<> allows lookup by string_view
    // without building a string.
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    // Indexed by mixer channel: the clip last started there.
    std::vector<std::string> channelClips_;
    // Owned; null while no track is loaded.
    Mix_Music* music_ = nullptr;
    std::string musicName_;
    float musicVolume_ = 1.0f;
    bool effectsMuted_ = false;
    bool musicMuted_ = false;
};

}  // namespace

std::unique_ptr<SdlAudioDevice> CreateSdlAudio(int effectPlayers, AudioOpening opening,
                                               std::string mixerLibrary) {
    return std::make_unique<MixerAudioDevice>(effectPlayers, opening, std::move(mixerLibrary));
}

}  // namespace cf::sdl
