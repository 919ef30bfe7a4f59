#include "platform/audio/sound_player.h"

#include <gtest/gtest.h>

#include "platform/prefs/preferences.h"

namespace cf::ui {
namespace {

class SoundPlayerTest : public ::testing::Test {
protected:
    prefs::Preferences store;
    audio::SoundPlayer player{store};
    audio::RecordingSoundSink sink{store};
};

TEST_F(SoundPlayerTest, RequestsReachTheCurrentSinkInOrder) {
    {
        audio::ScopedSoundSink scope(player, sink);
        player.PlaySoundFx("Connect");
        player.PlaySoundFx("Connect");
        player.StopSoundFx("Connect");
    }
    player.PlaySoundFx("ClearElement");  // no sink: dropped
    EXPECT_EQ(sink.Requests(), (std::vector<audio::SoundRequest>{
                                   {audio::SoundRequest::Kind::Play, "Connect", false, true},
                                   {audio::SoundRequest::Kind::Play, "Connect", false, true},
                                   {audio::SoundRequest::Kind::Stop, "Connect", false, false}}));
    EXPECT_EQ(player.Sink(), nullptr);
}

TEST_F(SoundPlayerTest, TheSoundSwitchSilencesEffectsAndLeavesMusicAlone) {
    audio::ScopedSoundSink scope(player, sink);
    EXPECT_TRUE(player.IsSoundEnabled());  // never stored counts as on
    player.SetSoundEnabled(false);
    EXPECT_EQ(store.GetInt("sound_enabled", -1), 0);
    player.PlaySoundFx("Stone");
    EXPECT_TRUE(sink.Audible().empty());
    EXPECT_TRUE(player.IsMusicEnabled());

    player.SetMusicEnabled(false);
    EXPECT_EQ(store.GetInt("music_enabled", -1), 0);
    EXPECT_EQ(sink.Requests().back(),
              (audio::SoundRequest{audio::SoundRequest::Kind::MusicMuted, "", true, false}));
    player.SetSoundEnabled(true);
    player.PlaySoundFx("Stone");
    EXPECT_EQ(sink.Audible(), std::vector<std::string>{"Stone"});
}

// Two games on one thread: each player reaches only its own sink and reads only its own switch.
TEST_F(SoundPlayerTest, TwoPlayersKeepTheirSinksAndSwitchesApart) {
    prefs::Preferences otherStore;
    audio::SoundPlayer other{otherStore};
    audio::RecordingSoundSink otherSink{otherStore};
    audio::ScopedSoundSink scope(player, sink);
    audio::ScopedSoundSink otherScope(other, otherSink);
    other.SetSoundEnabled(false);
    player.PlaySoundFx("Stone");
    other.PlaySoundFx("Wood");
    EXPECT_EQ(sink.Audible(), std::vector<std::string>{"Stone"});
    ASSERT_EQ(otherSink.Requests().size(), 1u);
    EXPECT_EQ(otherSink.Requests()[0].name, "Wood");
    EXPECT_FALSE(otherSink.Requests()[0].audible);
    EXPECT_FALSE(store.Has("sound_enabled"));
}

}  // namespace
}  // namespace cf::ui
