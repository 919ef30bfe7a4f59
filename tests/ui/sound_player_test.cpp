/*
 * Covers the static front door for sound effects: which requests get through to the sink bound at
 * the moment, and how the two stored switches act on them. A recording sink stands in for real
 * audio, and a scope object binds it for a stretch of a test. Both the bound sink and the
 * preferences are shared state, so the scope and the fixture undo their changes on the way out.
 */
#include "ui/sound_player.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/prefs/preferences.h"

namespace cf::ui {
namespace {

class SoundPlayerTest : public ::testing::Test {
protected:
    // An empty store is put in place, so both switches begin as never stored.
    SoundPlayerTest() : previous_(prefs::Install(std::make_unique<prefs::Preferences>())) {}
    ~SoundPlayerTest() override { prefs::Install(std::move(previous_)); }

    RecordingSoundSink sink;

private:
    std::unique_ptr<prefs::Preferences> previous_;
};

TEST_F(SoundPlayerTest, RequestsReachTheCurrentSinkInOrder) {
    {
        ScopedSoundSink scope(sink);
        SoundPlayer::PlaySoundFx("Connect");
        SoundPlayer::PlaySoundFx("Connect");
        SoundPlayer::StopSoundFx("Connect");
    }
    SoundPlayer::PlaySoundFx("ClearElement");  // no sink: dropped
    // Two equal requests in a row are kept as two, not merged; the one sent after the scope closed
    // is missing.
    EXPECT_EQ(sink.Requests(),
              (std::vector<SoundRequest>{{SoundRequest::Kind::Play, "Connect", false, true},
                                         {SoundRequest::Kind::Play, "Connect", false, true},
                                         {SoundRequest::Kind::Stop, "Connect", false, false}}));
    EXPECT_EQ(SoundPlayer::Sink(), nullptr);
}

TEST_F(SoundPlayerTest, TheSoundSwitchSilencesEffectsAndLeavesMusicAlone) {
    ScopedSoundSink scope(sink);
    EXPECT_TRUE(SoundPlayer::IsSoundEnabled());  // never stored counts as on
    SoundPlayer::SetSoundEnabled(false);
    EXPECT_EQ(prefs::Current().GetInt("sound_enabled", -1), 0);
    SoundPlayer::PlaySoundFx("Stone");
    EXPECT_TRUE(sink.Audible().empty());
    EXPECT_TRUE(SoundPlayer::IsMusicEnabled());

    // The sink is told whether music is muted, the opposite of the switch, so false here arrives
    // as a true flag.
    SoundPlayer::SetMusicEnabled(false);
    EXPECT_EQ(prefs::Current().GetInt("music_enabled", -1), 0);
    EXPECT_EQ(sink.Requests().back(),
              (SoundRequest{SoundRequest::Kind::MusicMuted, "", true, false}));
    SoundPlayer::SetSoundEnabled(true);
    SoundPlayer::PlaySoundFx("Stone");
    EXPECT_EQ(sink.Audible(), std::vector<std::string>{"Stone"});
}

}  // namespace
}  // namespace cf::ui
