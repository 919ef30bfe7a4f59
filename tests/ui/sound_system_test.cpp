#include "ui/sound_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../platform/audio/test_wav.h"
#include "../platform/temp_dir.h"
#include "platform/audio/sound_player.h"
#include "platform/log/log.h"
#include "ui/background_music.h"
#include "ui_fixture.h"

namespace cf::ui {
namespace {

using audio::AudioRequest;
using testing::kFrame;
using testing::UiFixture;

// Tallies the device's recorded requests of one kind since the record was last cleared.
int Count(const audio::HeadlessAudioDevice& device, AudioRequest::Kind kind) {
    int count = 0;
    for (const AudioRequest& request : device.Requests()) {
        count += request.kind == kind ? 1 : 0;
    }
    return count;
}

// A sound system over two short clips, started as a screen would start it.
struct SoundFixture : UiFixture {
    // Context() is called while the members are being built, so the clips are on the device before
    // the system is constructed. The base fixture, which owns the device and the shell, is
    // complete by then.
    explicit SoundFixture(int poolSize = 2)
        : system(Context(), {{"effects", {{"Connect", 0.3}, {"coin", 0.2}}}}, {}, poolSize) {
        system.Start();
    }
    UiContext& Context() {
        audio.AddClip("Connect", 0.3);
        audio.AddClip("coin", 0.2);
        audio.AddClip("music_main", 12.0);
        return shell.Context();
    }
    // Players taken from the pool and not yet given back.
    int Out() const { return system.soundFxPool.ActiveCount(); }

    SoundSystem system;
};

TEST(SoundSystem, MissingSwitchesAreCreatedOnAndStoredOnesKept) {
    UiFixture ui;
    ui.Prefs().SetInt(audio::SoundPlayer::MusicEnabledKey, 0);
    const SoundSystem system(ui.shell.Context(), {});
    EXPECT_EQ(ui.Prefs().GetInt(audio::SoundPlayer::SoundEnabledKey), 1);
    EXPECT_EQ(ui.Prefs().GetInt(audio::SoundPlayer::MusicEnabledKey), 0);
}

TEST(SoundSystem, EffectsOffSilencesEffectsButNotMusic) {
    SoundFixture ui;
    const scene::ObjectId music = CreateBackgroundMusic(ui.engine.scene, ui.audio, "music_main");
    audio::ScopedSoundSink bound(ui.services.Sound(), ui.system);
    ui.services.Sound().SetSoundEnabled(false);
    ui.audio.ClearRequests();

    ui.services.Sound().PlaySoundFx("Connect");
    ui.Step();
    EXPECT_EQ(Count(ui.audio, AudioRequest::Kind::PlayEffect), 0);
    EXPECT_EQ(ui.Out(), 0);
    EXPECT_EQ(ui.audio.CurrentMusic(), "music_main");
    EXPECT_FALSE(ui.engine.scene.GetComponent<BackgroundMusic>(music)->audioSource.mute);

    ui.services.Sound().SetMusicEnabled(false);
    EXPECT_TRUE(ui.engine.scene.GetComponent<BackgroundMusic>(music)->audioSource.mute);
    EXPECT_EQ(ui.audio.Requests().back().kind, AudioRequest::Kind::SetMusicMuted);
    EXPECT_TRUE(ui.audio.Requests().back().flag);
}

// Connect lasts 0.3 s, so each player is out for 0.4 s. The second request comes one frame after
// the first. About 0.32 s in, both are still out; at about 0.47 s both are back, and the extra
// player stays in the pool, making two.
TEST(SoundSystem, QuickRequestsOverlapOnTheirOwnPlayersUntilClipLengthPlusATenth) {
    SoundFixture ui(/*poolSize=*/1);
    ui.system.PlaySoundFx("Connect");
    ui.Step();
    ui.system.PlaySoundFx("Connect");
    EXPECT_EQ(ui.Out(), 2) << "the pool grows past its initial size";
    EXPECT_EQ(ui.audio.AudibleEffects(), (std::vector<std::string>{"Connect", "Connect"}));

    ui.RunFor(0.3);
    EXPECT_EQ(ui.Out(), 2);
    ui.RunFor(0.15);
    EXPECT_EQ(ui.Out(), 0);
    EXPECT_EQ(ui.system.soundFxPool.StackedCount(), 2u);
}

TEST(SoundSystem, AnEffectObjectIsReturnedOnceAndAnOldReturnSparesItsNextUse) {
    SoundFixture ui(/*poolSize=*/1);
    ui.system.PlaySoundFx("coin");  // its return falls due at 0.3 s
    ASSERT_EQ(ui.Out(), 1);
    // With a pool of one, the first child under the pool's root is the object now playing.
    const scene::ObjectId effect = ui.engine.scene.Children(ui.system.soundFxPool.Root())[0];

    ui.system.ReturnSoundFx(effect);
    // The second return must change nothing. Stacking the object twice would let the pool hand one
    // player to two sounds.
    ui.system.ReturnSoundFx(effect);
    EXPECT_EQ(ui.Out(), 0);
    EXPECT_EQ(ui.system.soundFxPool.StackedCount(), 1u);

    ui.system.PlaySoundFx("Connect");  // the same object again, until 0.4 s
    // Passes 0.3 s, when the coin's return falls due, but not 0.4 s, when Connect ends. The old
    // return has to recognise that the object has since been given out again.
    ui.RunFor(0.35);
    EXPECT_EQ(ui.Out(), 1) << "the coin's return must not cut the new sound short";
    ui.RunFor(0.1);
    EXPECT_EQ(ui.Out(), 0);
    EXPECT_EQ(ui.system.soundFxPool.StackedCount(), 1u);
}

TEST(SoundSystem, StopSoundFxStopsOnlyActivePlayersOfThatClip) {
    SoundFixture ui;
    ui.system.PlaySoundFx("Connect");
    ui.system.PlaySoundFx("coin");
    ui.audio.ClearRequests();
    ui.system.StopSoundFx("coin");
    ASSERT_EQ(ui.audio.Requests().size(), 1u);
    EXPECT_EQ(ui.audio.Requests()[0].kind, AudioRequest::Kind::StopEffect);
    EXPECT_EQ(ui.audio.Requests()[0].name, "coin");

    // Looks at the player objects themselves: exactly one should still be playing Connect after
    // the coin was stopped.
    std::vector<bool> playing;
    for (scene::ObjectId effect : ui.engine.scene.Children(ui.system.soundFxPool.Root())) {
        const auto* fx = ui.engine.scene.GetComponent<SoundFx>(effect);
        playing.push_back(fx->audioSource.clip.name == "Connect" && fx->audioSource.isPlaying);
    }
    EXPECT_EQ(std::count(playing.begin(), playing.end(), true), 1);

    // Longer than either clip plus its tenth (0.4 s and 0.3 s). A returned player may still
    // remember its clip, so stopping by name must skip it.
    ui.RunFor(0.5);  // both returned
    ui.audio.ClearRequests();
    ui.system.StopSoundFx("Connect");
    EXPECT_TRUE(ui.audio.Requests().empty()) << "no active player holds it";
}

TEST(SoundSystem, UnknownAndDuplicateNamesAreAssetErrors) {
    log::Capture capture;
    SoundFixture ui;
    ui.system.PlaySoundFx("Trumpet");
    EXPECT_NE(capture.Text().find("\"Trumpet\""), std::string::npos);
    EXPECT_EQ(Count(ui.audio, AudioRequest::Kind::PlayEffect), 0);

    SoundSystem twice(ui.shell.Context(),
                      {{"first", {{"coin", 0.2}}}, {"second", {{"coin", 0.5}, {"Connect", 0.3}}}});
    // One error for the unknown Trumpet and one for the second coin. The capture began before the
    // fixture, so an error raised while setting up would also show in this count.
    EXPECT_EQ(capture.ErrorCount(), 2);
    EXPECT_NE(capture.Text().find("\"second\""), std::string::npos);
    EXPECT_DOUBLE_EQ(twice.nameToSound.at("coin").seconds, 0.2) << "the first is kept";
    // Refusing the duplicate coin does not discard the rest of its collection: Connect from the
    // second one is still added.
    EXPECT_EQ(twice.nameToSound.size(), 2u);
}

TEST(SoundSystem, ScreensBindTheSoundPlayerToTheirSystem) {
    cf::testing::TempDir folder;
    cf::testing::WriteSquareWav(folder.Path() / "Connect.wav", 0.25);
    cf::testing::WriteSquareWav(folder.Path() / "coin.wav", 0.1);
    UiFixture ui;
    ui.shell.LoadSounds(folder.Path());
    ASSERT_EQ(ui.shell.Context().soundCollections.size(), 1u);
    const SoundCollection& loaded = ui.shell.Context().soundCollections[0];
    ASSERT_EQ(loaded.Sounds.size(), 2u);
    EXPECT_EQ(loaded.Sounds[0].name, "Connect");
    EXPECT_NEAR(loaded.Sounds[0].seconds, 0.25, 1e-3);

    BaseScreen& screen = ui.OpenScreen("GameScreen");
    ui.Step();
    ASSERT_NE(screen.Sounds(), nullptr);
    EXPECT_EQ(ui.services.Sound().Sink(), screen.Sounds());
    ui.services.Sound().PlaySoundFx("coin");
    EXPECT_EQ(ui.audio.AudibleEffects(), std::vector<std::string>{"coin"});

    ui.OpenScreen("HomeScreen");
    EXPECT_EQ(ui.services.Sound().Sink(), nullptr)
        << "unbound with the screen, until the next starts";
    ui.Step();
    EXPECT_EQ(ui.services.Sound().Sink(), ui.shell.Manager().Current()->Sounds());
    ui.services.Sound().SetSink(nullptr);
}

}  // namespace
}  // namespace cf::ui
