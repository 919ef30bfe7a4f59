#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/test_wav.h"
#include "platform/log/log.h"
#include "test_assets.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // returned.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            // A variable that was not set before is removed, which is not the same as leaving it
            // empty.
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        cf::testing::WriteSquareWav(assets.Root() / "sounds" / "Connect.wav", 0.25);
        cf::testing::WriteSquareWav(assets.Root() / "sounds" / "music_main.wav", 1.0);
    }
    // The folder is tagged with the running test's name, which keeps the tests' folders apart.
    cf::testing::TestAssets assets{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// Without a device, or without the mixer library (loaded when the device opens), the game goes
// on silently after one line that says why.
TEST_F(SdlAudio, WithoutADeviceOrTheMixerItLogsOnceAndGoesOnSilently) {
    struct Case {
        const char* driver;
        std::string library;
        const char* logged;
    };
    const Case cases[] = {
        {"no_such_driver", cf::sdl::kMixerLibrary, "no_such_driver"},
        {"dummy", "libSDL2_mixer-not-installed.so.0", "libSDL2_mixer-not-installed.so.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        cf::log::Capture capture;
        auto audio = cf::sdl::CreateSdlAudio(4, cf::sdl::AudioOpening::Now, c.library);
        EXPECT_TRUE(audio->Silent());
        EXPECT_EQ(audio->LoadClips(assets.Root() / "sounds"), 2);
        EXPECT_TRUE(audio->HasClip("Connect"));
        EXPECT_NEAR(audio->ClipSeconds("Connect"), 0.25, 1e-3);
        audio->PlayEffect("Connect", 1.0f);
        audio->PlayMusic("music_main", true);
        audio->SetMusicMuted(true);
        audio->StopEffect("Connect");
        audio->StopMusic();
        EXPECT_EQ(capture.ErrorCount(), 1) << capture.Text();
        EXPECT_NE(capture.Text().find(c.logged), std::string::npos) << capture.Text();
    }
}

// Whether any non-zero byte follows the header the disk driver may leave at the start.
bool HasSound(const std::filesystem::path& file) {
    // A file that does not exist yet yields no bytes and therefore false, so the caller can start
    // polling before the driver has written.
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    for (const char byte : bytes) {
        if (byte != 0) {
            return true;
        }
    }
    return false;
}

TEST_F(SdlAudio, ADeferredDeviceStartsTheMusicAskedForBeforeItOpened) {
    const auto output = assets.Root() / "mixed.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", output.string());
    auto audio = cf::sdl::CreateSdlAudio(4, cf::sdl::AudioOpening::WhenAsked);
    EXPECT_TRUE(audio->Silent());
    audio->LoadClips(assets.Root() / "sounds");
    audio->PlayMusic("music_main", true);
    audio->PlayEffect("Connect", 1.0f);  // dropped: nothing plays before the device opens
    EXPECT_FALSE(std::filesystem::exists(output)) << "opened before it was asked to";
    audio->Open();
    ASSERT_FALSE(audio->Silent());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool heard = false;
    while (!heard && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        heard = HasSound(output);
    }
    EXPECT_TRUE(heard) << "the music asked for before opening plays";
}

TEST_F(SdlAudio, AnEffectReachesTheMixedOutput) {
    const auto output = assets.Root() / "mixed.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", output.string());
    auto audio = cf::sdl::CreateSdlAudio(4);
    ASSERT_FALSE(audio->Silent());
    audio->LoadClips(assets.Root() / "sounds");
    audio->PlayEffect("Connect", 1.0f);
    // The disk driver writes in real time; wait for the mixer rather than for a fixed time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool heard = false;
    while (!heard && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        heard = HasSound(output);
    }
    EXPECT_TRUE(heard);

    // Capturing starts only now, so the text searched holds nothing from the playback above.
    cf::log::Capture capture;
    audio->PlayEffect("NoSuchClip", 1.0f);
    EXPECT_NE(capture.Text().find("NoSuchClip"), std::string::npos);
}

}  // namespace
