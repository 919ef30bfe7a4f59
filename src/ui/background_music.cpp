/*
 * Keeps a looping track tied to an object's active state. The audioSource record holds the wanted
 * settings; OnEnable pushes them to the device, and isPlaying then lets SetMute and OnDisable
 * reach it.
 */
#include "ui/background_music.h"

#include "platform/log/log.h"

namespace cf::ui {

void BackgroundMusic::OnEnable(scene::Scene& scene, scene::ObjectId self) {
    if (!device) {
        log::Error("BackgroundMusic on \"" + scene.Name(self) + "\" has no audio device");
        return;
    }
    // Volume and mute go first, so a muted track does not start audibly.
    device->SetMusicVolume(audioSource.volume);
    device->SetMusicMuted(audioSource.mute);
    device->PlayMusic(audioSource.clip.name, audioSource.loop);
    audioSource.isPlaying = true;
}

void BackgroundMusic::OnDisable(scene::Scene&, scene::ObjectId) {
    if (device && audioSource.isPlaying) {
        device->StopMusic();
    }
    audioSource.isPlaying = false;
}

void BackgroundMusic::SetMute(bool muted) {
    // Kept even while nothing plays: the next OnEnable hands it to the device.
    audioSource.mute = muted;
    if (device && audioSource.isPlaying) {
        device->SetMusicMuted(muted);
    }
}

scene::ObjectId CreateBackgroundMusic(scene::Scene& scene, audio::AudioDevice& device,
                                      std::string clip, scene::ObjectId parent) {
    const scene::ObjectId id = scene.Create("BackgroundMusic", parent);
    BackgroundMusic music;
    music.audioSource.clip = {clip, device.ClipSeconds(clip)};
    music.device = &device;
    scene.AddComponent(id, std::move(music));
    return id;
}

}  // namespace cf::ui
