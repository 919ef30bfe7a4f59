/*
 * Checks how data names turn into asset paths and how the registry finds their contents. A name is
 * looked up among registered paths and texts before the conventional path below the asset folder
 * is tried. Failures come back as error text in the result. The fixture builds a small asset
 * folder, so the reads go through real files.
 */
#include "platform/resources/data_registry.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/temp_dir.h"

namespace {

using cf::resources::ConventionalPath;
using cf::resources::DataRegistry;

// A capital that starts a new word gets an underscore before it, and a run of capitals counts as
// one word up to the last one, so HTTPCache becomes http_cache. A name without an extension gets
// .json, while one such as .ttf is kept.
TEST(ConventionalPath, MapsCapitalisedWordsToSnakeCaseFiles) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Levels/12", "levels/12.json"},
        {"Config/GameConfiguration", "config/game_configuration.json"},
        {"CakeGameData", "cake_game_data.json"},
        {"HTTPCache/Level12", "http_cache/level12.json"},
        {"Fonts/Comfortaa.ttf", "fonts/comfortaa.ttf"},
        {"levels/7", "levels/7.json"},
    };
    for (const auto& [name, path] : cases) {
        std::string error;
        EXPECT_EQ(ConventionalPath(name, error), path) << name;
        EXPECT_TRUE(error.empty()) << error;
    }
}

TEST(ConventionalPath, RefusesNamesThatEscapeTheAssetFolder) {
    for (std::string name : {"", "/etc/passwd", "Levels/../../secret", "Levels//1", "Levels/",
                             "./Levels/1", "Levels\\1"}) {
        std::string error;
        EXPECT_TRUE(ConventionalPath(name, error).empty()) << name;
        // The message quotes the refused name, which for the empty name means a bare pair of
        // quotes.
        EXPECT_NE(error.find("\"" + name + "\""), std::string::npos) << error;
    }
}

class DataRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.Path() / "levels");
        Write(dir_.Path() / "levels" / "12.json", R"({"Number": 12})");
        Write(dir_.Path() / "levels" / "13.json", "");
    }

    static void Write(const std::filesystem::path& path, std::string_view text) {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before a test reads it.
        std::ofstream(path, std::ios::binary) << text;
    }

    cf::testing::TempDir dir_;
    // Must be declared after dir_, whose path it is built from. It also exists before SetUp writes
    // the files, so a lookup has to consult the folder when asked.
    DataRegistry registry_{dir_.Path()};
};

TEST_F(DataRegistryTest, ReadsAssetFilesByName) {
    EXPECT_TRUE(registry_.Exists("Levels/12"));
    auto level = registry_.Read("Levels/12");
    ASSERT_TRUE(level.Ok()) << level.error;
    EXPECT_EQ(level.text, R"({"Number": 12})");
    EXPECT_EQ(level.origin, (dir_.Path() / "levels" / "12.json").string());

    // An empty file is a successful read with empty text, so callers must test Ok() rather than
    // the text.
    auto empty = registry_.Read("Levels/13");
    EXPECT_TRUE(empty.Ok()) << empty.error;
    EXPECT_EQ(empty.text, "");
}

TEST_F(DataRegistryTest, UnknownOrInvalidNamesGiveErrorsNamingThem) {
    EXPECT_FALSE(registry_.Exists("Levels/14"));
    auto missing = registry_.Read("Levels/14");
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.error.find("Levels/14"), std::string::npos) << missing.error;
    // The error holds the name asked for and the path tried, since either may be the mistake.
    EXPECT_NE(missing.error.find((dir_.Path() / "levels" / "14.json").string()), std::string::npos)
        << missing.error;

    // This would lead back to the existing levels/12.json, yet it is refused for its ".." part,
    // whatever it resolves to.
    EXPECT_FALSE(registry_.Exists("Levels/../levels/12"));
    EXPECT_FALSE(registry_.Read("Levels/../levels/12").Ok());
}

TEST_F(DataRegistryTest, RegistrationsShadowTheAssetFolder) {
    const auto outside = dir_.Path() / "my_level.json";
    Write(outside, R"({"Number": 99})");
    registry_.RegisterPath("Levels/12", outside);
    registry_.RegisterText("Levels/500", R"({"Number": 500})");
    // Registering a path to a missing file is accepted here; the problem shows when the name is
    // looked up, with the path in the error.
    registry_.RegisterPath("Levels/501", dir_.Path() / "nowhere.json");

    EXPECT_EQ(registry_.Read("Levels/12").text, R"({"Number": 99})");
    EXPECT_EQ(registry_.PathFor("Levels/12"), outside);
    ASSERT_TRUE(registry_.Exists("Levels/500"));
    auto text = registry_.Read("Levels/500");
    EXPECT_EQ(text.text, R"({"Number": 500})");
    // A registered text has no file behind it, so its origin carries the name instead, which lets
    // later messages still point somewhere.
    EXPECT_NE(text.origin.find("Levels/500"), std::string::npos);

    EXPECT_FALSE(registry_.Exists("Levels/501"));
    auto broken = registry_.Read("Levels/501");
    EXPECT_NE(broken.error.find("nowhere.json"), std::string::npos) << broken.error;

    // The latest registration wins even across kinds: this text replaces the path registered for
    // the same name above.
    registry_.RegisterText("Levels/12", "{}");
    EXPECT_EQ(registry_.Read("Levels/12").text, "{}");
}

}  // namespace
