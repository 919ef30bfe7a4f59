/*
 * The tests check HeadlessAudioDevice, which keeps clip names and lengths and records each request
 * with a note of whether it would be heard. Clips come from a folder of WAV files or are added by
 * name and length. Unreadable files, an absent folder and unknown clip names are reported in the
 * log, which the tests capture.
 */
#include "platform/audio/headless_audio.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

#include "platform/audio/test_wav.h"
#include "platform/log/log.h"

namespace {

using cf::audio::AudioRequest;
using Kind = AudioRequest::Kind;

class ClipFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder);
        cf::testing::WriteSquareWav(folder / "Connect.wav", 0.5);
        cf::testing::WriteSquareWav(folder / "coin.wav", 0.25, 22050, 2);
        std::ofstream(folder / "Broken.wav") << "not a wave file at all";
        std::ofstream(folder / "notes.txt") << "ignored";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The process ID in the name keeps test programs running at the same time out of each other's
    // folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("crumbfold-clips-" + std::to_string(getpid()));
};

TEST_F(ClipFolder, KnowsEveryReadableWavByNameWithItsLength) {
    cf::log::Capture capture;
    cf::audio::HeadlessAudioDevice audio;
    // Two of the four files count. Broken.wav is tried and logged as an error, while notes.txt is
    // passed over without one, which is why the error count below is 1.
    EXPECT_EQ(audio.LoadClips(folder), 2);
    EXPECT_TRUE(audio.HasClip("Connect"));
    EXPECT_TRUE(audio.HasClip("coin"));
    EXPECT_FALSE(audio.HasClip("Broken"));
    EXPECT_FALSE(audio.HasClip("notes"));
    EXPECT_NEAR(audio.ClipSeconds("Connect"), 0.5, 1e-4);
    EXPECT_NEAR(audio.ClipSeconds("coin"), 0.25, 1e-4);
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_NE(capture.Text().find("Broken.wav: not a WAV file"), std::string::npos);
}

TEST(HeadlessAudio, MissingFolderIsAnError) {
    cf::log::Capture capture;
    cf::audio::HeadlessAudioDevice audio;
    // A folder that cannot be read gives zero clips and a log entry with its path; the call does
    // not throw.
    EXPECT_EQ(audio.LoadClips("/nonexistent/sounds"), 0);
    EXPECT_NE(capture.Text().find("/nonexistent/sounds"), std::string::npos);
}

TEST(HeadlessAudio, RecordsEveryRequestInOrderAndWhatWouldBeHeard) {
    cf::audio::HeadlessAudioDevice audio;
    audio.AddClip("Connect", 0.3);
    audio.AddClip("music_main", 20.0);
    cf::log::Capture capture;

    audio.PlayEffect("Connect", 1.0f);
    audio.PlayEffect("Connect", 0.5f);  // a quick repeat overlaps rather than replacing
    audio.PlayMusic("music_main", true);
    // Muting effects does not stop requests from being recorded; the next effect is listed but
    // marked as not audible.
    audio.SetEffectsMuted(true);
    audio.PlayEffect("Connect", 1.0f);
    audio.SetMusicMuted(true);
    // Effects are on again before "Missing" is played, so that request is inaudible because the
    // clip is unknown, not because of muting.
    audio.SetEffectsMuted(false);
    audio.PlayEffect("Missing", 1.0f);
    audio.SetMusicVolume(0.25f);
    audio.StopEffect("Connect");
    audio.StopMusic();

    struct Want {
        Kind kind;
        const char* name;
        // True only for a play request that would be heard; settings and stops are recorded as
        // false.
        bool audible;
    };
    const Want want[] = {
        {Kind::PlayEffect, "Connect", true},   {Kind::PlayEffect, "Connect", true},
        {Kind::PlayMusic, "music_main", true}, {Kind::SetEffectsMuted, "", false},
        {Kind::PlayEffect, "Connect", false},  {Kind::SetMusicMuted, "", false},
        {Kind::SetEffectsMuted, "", false},    {Kind::PlayEffect, "Missing", false},
        {Kind::SetMusicVolume, "", false},     {Kind::StopEffect, "Connect", false},
        {Kind::StopMusic, "", false},
    };
    const auto& got = audio.Requests();
    // Stops the test on a different length, so the loop cannot read past the end of want.
    ASSERT_EQ(got.size(), std::size(want));
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, want[i].kind) << i << ": " << cf::audio::ToString(got[i].kind);
        EXPECT_EQ(got[i].name, want[i].name) << i;
        EXPECT_EQ(got[i].audible, want[i].audible) << i;
    }
    EXPECT_EQ(got[1].volume, 0.5f);
    EXPECT_TRUE(got[2].flag);  // loop
    // Holds the first two plays only: the third was muted and the fourth had no clip.
    EXPECT_EQ(audio.AudibleEffects(), (std::vector<std::string>{"Connect", "Connect"}));
    EXPECT_EQ(audio.CurrentMusic(), "");
    // Only the unknown clip is an error; playing a known clip while muted logs none.
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_NE(capture.Text().find("\"Missing\""), std::string::npos);
}

}  // namespace
