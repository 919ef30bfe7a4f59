#pragma once

#include <string>
#include <string_view>
#include <vector>

// The sound facade: game code asks for effects by name and never waits for them. Requests go to
// the current SoundSink of this thread (a screen's sound system); with none, they are dropped.
namespace cf::audio {

class SoundSink {
public:
    virtual ~SoundSink() = default;
    virtual void PlaySoundFx(std::string_view name) = 0;
    virtual void StopSoundFx(std::string_view name) = 0;
    virtual void SetMusicMuted(bool muted) = 0;

protected:
    SoundSink() = default;
    SoundSink(const SoundSink&) = default;
    SoundSink& operator=(const SoundSink&) = default;
};

struct SoundRequest {
    enum class Kind { Play, Stop, MusicMuted };
    Kind kind = Kind::Play;
    std::string name;    // Play and Stop
    bool muted = false;  // MusicMuted
    // A Play while "sound_enabled" was 1 (or absent): a window would have made the sound.
    bool audible = false;

    friend bool operator==(const SoundRequest&, const SoundRequest&) = default;
};

// The sink of headless runs: keeps every request in order for tests and the simulator.
class RecordingSoundSink final : public SoundSink {
public:
    void PlaySoundFx(std::string_view name) override;
    void StopSoundFx(std::string_view name) override;
    void SetMusicMuted(bool muted) override;

    const std::vector<SoundRequest>& Requests() const { return requests_; }
    // Names of the effects that would have been heard, in order.
    std::vector<std::string> Audible() const;
    void Clear() { requests_.clear(); }

private:
    std::vector<SoundRequest> requests_;
};

class SoundPlayer {
public:
    static constexpr std::string_view SoundEnabledKey = "sound_enabled";
    static constexpr std::string_view MusicEnabledKey = "music_enabled";

    // Makes `sink` current (null for none) and returns the previous one. The sink must outlive
    // its time as current.
    static SoundSink* SetSink(SoundSink* sink);
    static SoundSink* Sink();
    // Sees every name asked for, whichever sink is current; lets a check confirm that each name
    // the game plays has a clip. Null removes it.
    using RequestObserver = void (*)(std::string_view name);
    static void SetRequestObserver(RequestObserver observer);

    static void PlaySoundFx(std::string_view name);
    static void StopSoundFx(std::string_view name);
    // Stores "sound_enabled" = 1 or 0.
    static void SetSoundEnabled(bool on);
    // Stores "music_enabled" = 1 or 0 and mutes or unmutes the music.
    static void SetMusicEnabled(bool on);
    // A switch that was never stored counts as on.
    static bool IsSoundEnabled();
    static bool IsMusicEnabled();
};

// Installs a sink for its lifetime and puts the previous one back.
class ScopedSoundSink {
public:
    explicit ScopedSoundSink(SoundSink& sink) : previous_(SoundPlayer::SetSink(&sink)) {}
    ~ScopedSoundSink() { SoundPlayer::SetSink(previous_); }
    ScopedSoundSink(const ScopedSoundSink&) = delete;
    ScopedSoundSink& operator=(const ScopedSoundSink&) = delete;

private:
    SoundSink* previous_;
};

}  // namespace cf::audio
