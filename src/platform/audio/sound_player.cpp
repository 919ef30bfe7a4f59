#include "platform/audio/sound_player.h"

#include "platform/prefs/preferences.h"

namespace cf::audio {
namespace {

// Per thread: the sink a game installs is the one its own thread plays to.
thread_local SoundSink* currentSink = nullptr;
SoundPlayer::RequestObserver requestObserver = nullptr;

bool SwitchOn(std::string_view key) {
    return prefs::Current().GetInt(key, 1) == 1;
}

}  // namespace

void RecordingSoundSink::PlaySoundFx(std::string_view name) {
    requests_.push_back(
        {SoundRequest::Kind::Play, std::string(name), false, SoundPlayer::IsSoundEnabled()});
}

void RecordingSoundSink::StopSoundFx(std::string_view name) {
    requests_.push_back({SoundRequest::Kind::Stop, std::string(name), false, false});
}

void RecordingSoundSink::SetMusicMuted(bool muted) {
    requests_.push_back({SoundRequest::Kind::MusicMuted, {}, muted, false});
}

std::vector<std::string> RecordingSoundSink::Audible() const {
    std::vector<std::string> names;
    for (const SoundRequest& request : requests_) {
        if (request.kind == SoundRequest::Kind::Play && request.audible) {
            names.push_back(request.name);
        }
    }
    return names;
}

SoundSink* SoundPlayer::SetSink(SoundSink* sink) {
    SoundSink* previous = currentSink;
    currentSink = sink;
    return previous;
}

SoundSink* SoundPlayer::Sink() {
    return currentSink;
}

void SoundPlayer::SetRequestObserver(RequestObserver observer) {
    requestObserver = observer;
}

void SoundPlayer::PlaySoundFx(std::string_view name) {
    if (requestObserver != nullptr) {
        requestObserver(name);
    }
    if (currentSink != nullptr) {
        currentSink->PlaySoundFx(name);
    }
}

void SoundPlayer::StopSoundFx(std::string_view name) {
    if (currentSink != nullptr) {
        currentSink->StopSoundFx(name);
    }
}

void SoundPlayer::SetSoundEnabled(bool on) {
    prefs::Current().SetInt(SoundEnabledKey, on ? 1 : 0);
}

void SoundPlayer::SetMusicEnabled(bool on) {
    prefs::Current().SetInt(MusicEnabledKey, on ? 1 : 0);
    if (currentSink != nullptr) {
        currentSink->SetMusicMuted(!on);
    }
}

bool SoundPlayer::IsSoundEnabled() {
    return SwitchOn(SoundEnabledKey);
}

bool SoundPlayer::IsMusicEnabled() {
    return SwitchOn(MusicEnabledKey);
}

}  // namespace cf::audio
