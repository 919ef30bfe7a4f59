// Watches every sound the game asks for while the whole suite runs, and fails the run when a name
// has no clip among the built sounds: a name the code plays but nobody made a clip for is caught
// even when it is put together at run time ("star" + n).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "assets/asset_files.h"
#include "platform/audio/sound_player.h"

namespace {

std::set<std::string, std::less<>>& Requested() {
    static std::set<std::string, std::less<>> names;
    return names;
}

void Observe(std::string_view name) {
    Requested().emplace(name);
}

class PlayedSoundsHaveClips : public ::testing::Environment {
public:
    void SetUp() override { cf::audio::SoundPlayer::SetRequestObserver(&Observe); }

    void TearDown() override {
        cf::audio::SoundPlayer::SetRequestObserver(nullptr);
        const std::filesystem::path folder = cf::test::BuiltAssets() / "sounds";
        std::string missing;
        for (const std::string& name : Requested()) {
            if (!std::filesystem::is_regular_file(folder / (name + ".wav"))) {
                missing += " " + name;
            }
        }
        EXPECT_EQ(missing, "") << "sounds played during the tests with no clip in " << folder;
    }
};

const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new PlayedSoundsHaveClips);  // gtest owns it

}  // namespace
