#pragma once

#include <string>
#include <string_view>
#include <vector>

// The sound facade: game code asks for effects by name and never waits for them. Requests go to
// the sink of the game's SoundPlayer (a screen's sound system); with none, they are dropped.
namespace cf::prefs {
class Preferences;
}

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

// The sink of headless runs: keeps every request in order for tests and the simulator. A play is
// audible when the game's "sound_enabled" switch is on at the time.
class RecordingSoundSink final : public SoundSink {
public:
    explicit RecordingSoundSink(const prefs::Preferences& switches) : switches_(switches) {}

    void PlaySoundFx(std::string_view name) override;
    void StopSoundFx(std::string_view name) override;
    void SetMusicMuted(bool muted) override;

    const std::vector<SoundRequest>& Requests() const { return requests_; }
    // Names of the effects that would have been heard, in order.
    std::vector<std::string> Audible() const;
    void Clear() { requests_.clear(); }

private:
    const prefs::Preferences& switches_;
    std::vector<SoundRequest> requests_;
};

// One game's sound requests: they go to its current sink, and the switches are the game's
// preferences.
class SoundPlayer {
public:
    static constexpr std::string_view SoundEnabledKey = "sound_enabled";
    static constexpr std::string_view MusicEnabledKey = "music_enabled";

    explicit SoundPlayer(prefs::Preferences& switches) : switches_(switches) {}
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Makes `sink` current (null for none) and returns the previous one. The sink must outlive
    // its time as current.
    SoundSink* SetSink(SoundSink* sink);
    SoundSink* Sink() const { return sink_; }
    // Sees every name any game asks for; lets a check confirm that each name the game plays has a
    // clip. Set once before games start; null removes it.
    using RequestObserver = void (*)(std::string_view name);
    static void SetRequestObserver(RequestObserver observer);

    void PlaySoundFx(std::string_view name);
    void StopSoundFx(std::string_view name);
    // Stores "sound_enabled" = 1 or 0.
    void SetSoundEnabled(bool on);
    // Stores "music_enabled" = 1 or 0 and mutes or unmutes the music.
    void SetMusicEnabled(bool on);
    // A switch that was never stored counts as on.
    bool IsSoundEnabled() const;
    bool IsMusicEnabled() const;
    static bool IsSoundEnabled(const prefs::Preferences& switches);

private:
    prefs::Preferences& switches_;
    SoundSink* sink_ = nullptr;
};

// Installs a sink for its lifetime and puts the previous one back.
class ScopedSoundSink {
public:
    ScopedSoundSink(SoundPlayer& player, SoundSink& sink)
        : player_(player), previous_(player.SetSink(&sink)) {}
    ~ScopedSoundSink() { player_.SetSink(previous_); }
    ScopedSoundSink(const ScopedSoundSink&) = delete;
    ScopedSoundSink& operator=(const ScopedSoundSink&) = delete;

private:
    SoundPlayer& player_;
    SoundSink* previous_;
};

}  // namespace cf::audio
