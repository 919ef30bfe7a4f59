#pragma once

#include <filesystem>
#include <string_view>

namespace cf::audio {

// Sound output as game code sees it. Clips are WAV files known by file name without extension.
// Requests are fire-and-forget: an unknown clip is logged as an asset error and ignored.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Indexes every .wav file in the folder; returns how many clips are known afterwards.
    virtual int LoadClips(const std::filesystem::path& folder) = 0;
    virtual bool HasClip(std::string_view name) const = 0;
    virtual double ClipSeconds(std::string_view name) const = 0;  // 0 for an unknown clip

    // One-shot effect on a free player of the pool; when all are busy the oldest is cut.
    // Nothing starts while effects are muted.
    virtual void PlayEffect(std::string_view name, float volume) = 0;
    // Stops every effect player currently playing the clip.
    virtual void StopEffect(std::string_view name) = 0;

    // A request for the track already playing leaves it playing.
    virtual void PlayMusic(std::string_view name, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;  // 0..1
    virtual void SetEffectsMuted(bool muted) = 0;   // also silences effects already playing
    // Music keeps its place while muted, so unmuting resumes where it would have been.
    virtual void SetMusicMuted(bool muted) = 0;
};

}  // namespace cf::audio
