/*
 * Stands in for a sound device by turning calls into AudioRequest records instead of playing
 * anything. Play requests are checked against the clip catalog and the current mute flags, and the
 * verdict is stored in the record's audible field. AudibleEffects later filters on that field, so
 * muting affects only requests made after it. The record list grows until ClearRequests, which
 * leaves the clips, mute flags and current music as they are.
 */
#include "platform/audio/headless_audio.h"

#include "platform/log/log.h"

namespace cf::audio {

using Kind = AudioRequest::Kind;

void HeadlessAudioDevice::AddClip(std::string name, double seconds) {
    // The path stays empty because no file backs the clip.
    clips_.Add(std::move(name), {{}, seconds});
}

int HeadlessAudioDevice::LoadClips(const std::filesystem::path& folder) {
    clips_.AddFolder(folder);
    requests_.push_back({Kind::LoadClips, folder.string(), 1.0f, false, false});
    // Returns the whole catalog's size, including clips from AddClip and earlier folders, not just
    // those added now.
    return clips_.Size();
}

bool HeadlessAudioDevice::HasClip(std::string_view name) const {
    return clips_.Find(name) != nullptr;
}

double HeadlessAudioDevice::ClipSeconds(std::string_view name) const {
    const ClipInfo* clip = clips_.Find(name);
    return clip ? clip->seconds : 0.0;
}

bool HeadlessAudioDevice::Known(std::string_view name) const {
    if (HasClip(name)) {
        return true;
    }
    log::Error("audio: no clip named \"" + std::string(name) + "\"");
    return false;
}

void HeadlessAudioDevice::PlayEffect(std::string_view name, float volume) {
    // Known comes first so that an unknown name is logged even while effects are muted or the
    // volume is zero.
    const bool audible = Known(name) && !effectsMuted_ && volume > 0.0f;
    requests_.push_back({Kind::PlayEffect, std::string(name), volume, false, audible});
}

void HeadlessAudioDevice::StopEffect(std::string_view name) {
    requests_.push_back({Kind::StopEffect, std::string(name), 1.0f, false, false});
}

void HeadlessAudioDevice::PlayMusic(std::string_view name, bool loop) {
    const bool known = Known(name);
    // An unknown name leaves the current track in place, though the request is still recorded.
    // Muting does not matter here: a known track becomes current but is recorded as not audible.
    if (known) {
        music_ = name;
    }
    requests_.push_back({Kind::PlayMusic, std::string(name), 1.0f, loop, known && !musicMuted_});
}

void HeadlessAudioDevice::StopMusic() {
    music_.clear();
    requests_.push_back({Kind::StopMusic, {}, 1.0f, false, false});
}

void HeadlessAudioDevice::SetMusicVolume(float volume) {
    requests_.push_back({Kind::SetMusicVolume, {}, volume, false, false});
}

void HeadlessAudioDevice::SetEffectsMuted(bool muted) {
    effectsMuted_ = muted;
    requests_.push_back({Kind::SetEffectsMuted, {}, 1.0f, muted, false});
}

void HeadlessAudioDevice::SetMusicMuted(bool muted) {
    musicMuted_ = muted;
    requests_.push_back({Kind::SetMusicMuted, {}, 1.0f, muted, false});
}

std::vector<std::string> HeadlessAudioDevice::AudibleEffects() const {
    std::vector<std::string> names;
    for (const AudioRequest& request : requests_) {
        if (request.kind == Kind::PlayEffect && request.audible) {
            names.push_back(request.name);
        }
    }
    return names;
}

const char* ToString(Kind kind) {
    switch (kind) {
        case Kind::LoadClips:
            return "LoadClips";
        case Kind::PlayEffect:
            return "PlayEffect";
        case Kind::StopEffect:
            return "StopEffect";
        case Kind::PlayMusic:
            return "PlayMusic";
        case Kind::StopMusic:
            return "StopMusic";
        case Kind::SetMusicVolume:
            return "SetMusicVolume";
        case Kind::SetEffectsMuted:
            return "SetEffectsMuted";
        case Kind::SetMusicMuted:
            return "SetMusicMuted";
    }
    // Reached only if the value matches no enumerator.
    return "?";
}

}  // namespace cf::audio
