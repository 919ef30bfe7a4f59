#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_catalog.h"

namespace cf::audio {

struct AudioRequest {
    enum class Kind {
        LoadClips,
        PlayEffect,
        StopEffect,
        PlayMusic,
        StopMusic,
        SetMusicVolume,
        SetEffectsMuted,
        SetMusicMuted,
    };
    Kind kind = Kind::PlayEffect;
    std::string name;     // clip, or the folder for LoadClips
    float volume = 1.0f;  // PlayEffect and SetMusicVolume
    bool flag = false;    // loop for PlayMusic, muted for the Set...Muted requests
    // Whether a window would have made a sound: a known clip and its kind not muted.
    bool audible = false;
};

// The audio device of tests, the simulator and the bot: plays nothing, records every request in
// order and knows the clips it was given, by folder or by name.
class HeadlessAudioDevice final : public AudioDevice {
public:
    void AddClip(std::string name, double seconds = 0.0);

    int LoadClips(const std::filesystem::path& folder) override;
    bool HasClip(std::string_view name) const override;
    double ClipSeconds(std::string_view name) const override;
    void PlayEffect(std::string_view name, float volume) override;
    void StopEffect(std::string_view name) override;
    void PlayMusic(std::string_view name, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void SetEffectsMuted(bool muted) override;
    void SetMusicMuted(bool muted) override;

    const std::vector<AudioRequest>& Requests() const { return requests_; }
    // Names of the effects that would have been heard, in order.
    std::vector<std::string> AudibleEffects() const;
    const std::string& CurrentMusic() const { return music_; }  // empty when stopped
    void ClearRequests() { requests_.clear(); }

private:
    bool Known(std::string_view name) const;

    ClipCatalog clips_;
    std::vector<AudioRequest> requests_;
    std::string music_;
    bool effectsMuted_ = false;
    bool musicMuted_ = false;
};

// Text form of a request kind for logs and the simulator's JSON.
const char* ToString(AudioRequest::Kind kind);

}  // namespace cf::audio
