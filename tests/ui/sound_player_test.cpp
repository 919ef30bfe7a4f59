#include "platform/audio/sound_player.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/prefs/preferences.h"

namespace cf::ui {
namespace {

class SoundPlayerTest : public ::testing::Test {
protected:
    SoundPlayerTest() : previous_(prefs::Install(std::make_unique<prefs::Preferences>())) {}
    ~SoundPlayerTest() override { prefs::Install(std::move(previous_)); }

    audio::RecordingSoundSink sink;

private:
    std::unique_ptr<prefs::Preferences> previous_;
};

TEST_F(SoundPlayerTest, RequestsReachTheCurrentSinkInOrder) {
    {
        audio::ScopedSoundSink scope(sink);
        audio::SoundPlayer::PlaySoundFx("Connect");
        audio::SoundPlayer::PlaySoundFx("Connect");
        audio::SoundPlayer::StopSoundFx("Connect");
    }
    audio::SoundPlayer::PlaySoundFx("ClearElement");  // no sink: dropped
    EXPECT_EQ(sink.Requests(), (std::vector<audio::SoundRequest>{
                                   {audio::SoundRequest::Kind::Play, "Connect", false, true},
                                   {audio::SoundRequest::Kind::Play, "Connect", false, true},
                                   {audio::SoundRequest::Kind::Stop, "Connect", false, false}}));
    EXPECT_EQ(audio::SoundPlayer::Sink(), nullptr);
}

TEST_F(SoundPlayerTest, TheSoundSwitchSilencesEffectsAndLeavesMusicAlone) {
    audio::ScopedSoundSink scope(sink);
    EXPECT_TRUE(audio::SoundPlayer::IsSoundEnabled());  // never stored counts as on
    audio::SoundPlayer::SetSoundEnabled(false);
    EXPECT_EQ(prefs::Current().GetInt("sound_enabled", -1), 0);
    audio::SoundPlayer::PlaySoundFx("Stone");
    EXPECT_TRUE(sink.Audible().empty());
    EXPECT_TRUE(audio::SoundPlayer::IsMusicEnabled());

    audio::SoundPlayer::SetMusicEnabled(false);
    EXPECT_EQ(prefs::Current().GetInt("music_enabled", -1), 0);
    EXPECT_EQ(sink.Requests().back(),
              (audio::SoundRequest{audio::SoundRequest::Kind::MusicMuted, "", true, false}));
    audio::SoundPlayer::SetSoundEnabled(true);
    audio::SoundPlayer::PlaySoundFx("Stone");
    EXPECT_EQ(sink.Audible(), std::vector<std::string>{"Stone"});
}

}  // namespace
}  // namespace cf::ui
