#include "platform/audio/sound_player.h"

#include <atomic>

#include "platform/prefs/preferences.h"

namespace cf::audio {
namespace {

std::atomic<SoundPlayer::RequestObserver> requestObserver = nullptr;

bool SwitchOn(const prefs::Preferences& switches, std::string_view key) {
    return switches.GetInt(key, 1) == 1;
}

}  // namespace

void RecordingSoundSink::PlaySoundFx(std::string_view name) {
    requests_.push_back({SoundRequest::Kind::Play, std::string(name), false,
                         SoundPlayer::IsSoundEnabled(switches_)});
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
    SoundSink* previous = sink_;
    sink_ = sink;
    return previous;
}

void SoundPlayer::SetRequestObserver(RequestObserver observer) {
    requestObserver = observer;
}

void SoundPlayer::PlaySoundFx(std::string_view name) {
    if (RequestObserver observer = requestObserver; observer != nullptr) {
        observer(name);
    }
    if (sink_ != nullptr) {
        sink_->PlaySoundFx(name);
    }
}

void SoundPlayer::StopSoundFx(std::string_view name) {
    if (sink_ != nullptr) {
        sink_->StopSoundFx(name);
    }
}

void SoundPlayer::SetSoundEnabled(bool on) {
    switches_.SetInt(SoundEnabledKey, on ? 1 : 0);
}

void SoundPlayer::SetMusicEnabled(bool on) {
    switches_.SetInt(MusicEnabledKey, on ? 1 : 0);
    if (sink_ != nullptr) {
        sink_->SetMusicMuted(!on);
    }
}

bool SoundPlayer::IsSoundEnabled() const {
    return SwitchOn(switches_, SoundEnabledKey);
}

bool SoundPlayer::IsSoundEnabled(const prefs::Preferences& switches) {
    return SwitchOn(switches, SoundEnabledKey);
}

bool SoundPlayer::IsMusicEnabled() const {
    return SwitchOn(switches_, MusicEnabledKey);
}

}  // namespace cf::audio
