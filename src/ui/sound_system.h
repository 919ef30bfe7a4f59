#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/sound_player.h"
#include "platform/scene/object_pool.h"
#include "platform/sequence/sequencer.h"
#include "ui/sound_collection.h"
#include "ui/ui_context.h"

namespace cf::ui {

// A screen's sound effects: clips by name from its collections, played on pooled effect objects
// (each carries a SoundFx) through the audio device. The audio::SoundPlayer facade forwards to the
// current screen's system.
class SoundSystem final : public audio::SoundSink {
public:
    static constexpr double ReturnMargin = 0.1;  // seconds an effect object is kept past its clip
    static constexpr int DefaultPoolSize = 8;

    // Creates the stored switches that are missing (as on) and indexes the collections' clips. A
    // clip name found twice is logged as an asset error and the first clip kept.
    SoundSystem(UiContext& ui, std::vector<SoundCollection> collections,
                scene::ObjectId parent = {}, int poolSize = DefaultPoolSize);
    ~SoundSystem() override;
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // The screen's start: fills the pool, and mutes the music when its switch is off.
    void Start();

    // A name no collection has is logged as an asset error. Silent while "sound_enabled" is not 1.
    void PlaySoundFx(std::string_view name) override;
    void PlaySoundFx(const AudioClip& clip);
    void StopSoundFx(std::string_view name) override;
    void SetMusicMuted(bool muted) override;

    // Deactivates the effect object and stacks it on the pool, unless it is there already.
    void ReturnSoundFx(scene::ObjectId effect);

    std::vector<SoundCollection> Collections;
    std::map<std::string, AudioClip, std::less<>> nameToSound;

private:
    static scene::ObjectId CreateRoot(scene::Scene& scene, scene::ObjectId parent);
    static scene::ObjectId CreateEffectTemplate(scene::Scene& scene, scene::ObjectId root);
    void Index();

    UiContext& ui_;
    scene::ObjectId root_;
    scene::ObjectId effectTemplate_;

public:
    scene::ObjectPool soundFxPool;

private:
    std::vector<sequence::TaskId> returns_;
};

}  // namespace cf::ui
