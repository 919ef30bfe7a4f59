#include "ui/sound_system.h"

#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "ui/background_music.h"
#include "ui/sound_fx.h"

namespace cf::ui {

namespace {

bool SwitchOn(const prefs::Preferences& store, std::string_view key) {
    return store.GetInt(key, 1) == 1;
}

}  // namespace

scene::ObjectId SoundSystem::CreateRoot(scene::Scene& scene, scene::ObjectId parent) {
    return scene.Create("SoundSystem", parent);
}

scene::ObjectId SoundSystem::CreateEffectTemplate(scene::Scene& scene, scene::ObjectId root) {
    const scene::ObjectId effect = scene.Create("SoundFx", root);
    scene.SetActive(effect, false);
    scene.AddComponent(effect, SoundFx{});
    return effect;
}

SoundSystem::SoundSystem(UiContext& ui, std::vector<SoundCollection> collections,
                         scene::ObjectId parent, int poolSize)
    : Collections(std::move(collections)),
      ui_(ui),
      root_(CreateRoot(ui.scene, parent)),
      effectTemplate_(CreateEffectTemplate(ui.scene, root_)),
      soundFxPool(ui.scene, effectTemplate_, poolSize, "SoundFxPool", root_) {
    prefs::Preferences& store = ui.services.prefs;
    for (std::string_view key :
         {audio::SoundPlayer::SoundEnabledKey, audio::SoundPlayer::MusicEnabledKey}) {
        if (!store.Has(key)) {
            store.SetInt(key, 1);
        }
    }
    Index();
}

SoundSystem::~SoundSystem() {
    for (sequence::TaskId task : returns_) {
        ui_.sequencer.Stop(task);
    }
    if (ui_.services.sound.Sink() == this) {
        ui_.services.sound.SetSink(nullptr);
    }
    if (ui_.scene.IsAlive(root_)) {
        ui_.scene.Destroy(root_);  // the pool's object goes with it
    }
}

void SoundSystem::Index() {
    std::map<std::string, std::string, std::less<>> foundIn;
    for (const SoundCollection& collection : Collections) {
        for (const AudioClip& clip : collection.Sounds) {
            if (clip.IsEmpty()) {
                continue;
            }
            // try_emplace leaves an existing entry alone, so the first clip wins; foundIn
            // remembers its collection for the log text.
            auto [it, added] = nameToSound.try_emplace(clip.name, clip);
            if (!added) {
                log::Error("sound collection \"" + collection.name + "\": clip \"" + clip.name +
                           "\" is already in \"" + foundIn[clip.name] +
                           "\"; asset error, the first one is kept");
                continue;
            }
            foundIn[clip.name] = collection.name;
        }
    }
}

void SoundSystem::Start() {
    soundFxPool.Initialize();
    if (!SwitchOn(ui_.services.prefs, audio::SoundPlayer::MusicEnabledKey)) {
        SetMusicMuted(true);
    }
}

void SoundSystem::PlaySoundFx(std::string_view name) {
    // Looked up before the switch is read, so a missing clip is logged even while sound is off.
    auto it = nameToSound.find(name);
    if (it == nameToSound.end()) {
        log::Error("sound \"" + std::string(name) +
                   "\" is in no sound collection: asset error, the clip is missing");
        return;
    }
    PlaySoundFx(it->second);
}

void SoundSystem::PlaySoundFx(const AudioClip& clip) {
    if (clip.IsEmpty() || !SwitchOn(ui_.services.prefs, audio::SoundPlayer::SoundEnabledKey)) {
        return;
    }
    scene::Scene& scene = ui_.scene;
    const scene::ObjectId effect = soundFxPool.GetObject();
    auto* fx = scene.GetComponent<SoundFx>(effect);
    if (!fx) {
        return;  // the pool logged why it had no object
    }
    fx->audioSource.clip = clip;
    fx->audioSource.isPlaying = true;
    ui_.audio.PlayEffect(clip.name, fx->audioSource.volume);

    // The use is told by the object's deactivations: a return due from this play must not cut a
    // later play on the same object short.
    const std::uint32_t use = scene.DeactivationCount(effect);
    std::erase_if(returns_, [this](sequence::TaskId id) { return !ui_.sequencer.IsRunning(id); });
    returns_.push_back(ui_.sequencer.After(clip.seconds + ReturnMargin, [this, effect, use] {
        if (ui_.scene.DeactivationCount(effect) == use) {
            ReturnSoundFx(effect);
        }
    }));
}

void SoundSystem::StopSoundFx(std::string_view name) {
    scene::Scene& scene = ui_.scene;
    bool playing = false;
    for (scene::ObjectId effect : scene.Children(soundFxPool.Root())) {
        auto* fx = scene.GetComponent<SoundFx>(effect);
        // Objects resting in the pool keep the clip of their last play, so only active ones count
        // as playing.
        if (fx && scene.ActiveInHierarchy(effect) && fx->audioSource.clip.name == name) {
            fx->audioSource.isPlaying = false;
            playing = true;
        }
    }
    // The device is told once by name, however many objects matched, and not at all if none did.
    if (playing) {
        ui_.audio.StopEffect(name);
    }
}

void SoundSystem::SetMusicMuted(bool muted) {
    scene::Scene& scene = ui_.scene;
    // Searches the scene rather than this system's root, so music placed elsewhere is muted too.
    for (scene::ObjectId id : scene.FindObjectsOfType<BackgroundMusic>()) {
        scene.GetComponent<BackgroundMusic>(id)->SetMute(muted);
    }
}

void SoundSystem::ReturnSoundFx(scene::ObjectId effect) {
    // The object can be destroyed between a play and its scheduled return.
    if (!ui_.scene.IsAlive(effect)) {
        return;
    }
    if (auto* fx = ui_.scene.GetComponent<SoundFx>(effect)) {
        fx->audioSource.isPlaying = false;
    }
    soundFxPool.ReturnObject(effect);
}

}  // namespace cf::ui
