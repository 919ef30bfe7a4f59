// Level and configuration files written to break the reader: deep nesting, numbers at the ends of
// the int range, cells the board cannot be built from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>

#include "board/game_configuration.h"
#include "board/level_data.h"
#include "board/level_library.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/temp_dir.h"

namespace cf::board {
namespace {

using ::testing::HasSubstr;

const std::string kData = CRUMBFOLD_TEST_DATA;
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

Json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonDepth, FilesNestedBeyondTheLimitAreRefusedByName) {
    EXPECT_NO_THROW(ParseJsonText(Nested(kMaxJsonDepth), "levels/1.json"));
    for (int depth : {kMaxJsonDepth + 1, 100'000}) {
        try {
            ReadLevelText(Nested(depth), "levels/1.json");
            FAIL() << "depth " << depth << " was accepted";
        } catch (const DataError& error) {
            EXPECT_EQ(error.File(), "levels/1.json");
            EXPECT_THAT(error.Reason(), HasSubstr("more than 64 deep"));
        }
    }
    // Inside a record the error names where the nesting started.
    const std::string deepGoal = R"({"Number": 1, "Goals": [{"Amount": )" + Nested(100'000) + "}]}";
    try {
        ReadGameConfigurationText(deepGoal, "config/GameConfiguration.json");
        FAIL() << "a deep configuration was accepted";
    } catch (const DataError& error) {
        EXPECT_EQ(error.File(), "config/GameConfiguration.json");
        EXPECT_THAT(error.Field(), ::testing::StartsWith("Goals[0].Amount"));
    }
}

struct OutOfRange {
    const char* pointer;  // JSON pointer into the level
    int value;
    const char* field;
};

class LevelNumberOutOfRange : public ::testing::TestWithParam<OutOfRange> {};

TEST_P(LevelNumberOutOfRange, IsRefusedNamingTheField) {
    Json level = ReadJson(kData + "/custom/level_7_variant.json");
    level["Tiles"][0] = {{"TileType", 2}, {"BlockerType", 4}, {"Level", 1}};
    level[Json::json_pointer(GetParam().pointer)] = GetParam().value;
    try {
        ReadLevelText(level.dump(), "levels/7.json");
        FAIL() << GetParam().pointer << " = " << GetParam().value << " was accepted";
    } catch (const DataError& error) {
        EXPECT_EQ(error.Field(), GetParam().field);
        EXPECT_THAT(error.Reason(), HasSubstr("outside"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelNumberOutOfRange,
    ::testing::Values(OutOfRange{"/Moves", kIntMin, "Moves"}, OutOfRange{"/Moves", 1000, "Moves"},
                      OutOfRange{"/Star3Score", kIntMax, "Star3Score"},
                      OutOfRange{"/RewardCoins", -1, "RewardCoins"},
                      OutOfRange{"/Number", kIntMax, "Number"},
                      OutOfRange{"/Tiles/0/Level", kIntMax, "Tiles[0].Level"},
                      OutOfRange{"/Tiles/0/Level", kIntMin, "Tiles[0].Level"},
                      OutOfRange{"/Goals/0/Amount", kIntMax, "Goals[0].Amount"}));

TEST(ConfigurationNumbers, TileScoresAndPricesAreBounded) {
    const std::string path =
        std::string(CRUMBFOLD_SOURCE_ASSETS) + "/config/GameConfiguration.json";
    for (const char* key : {"DefaultTileScore", "SuperTileScore", "EndGameBoosterScore",
                            "TimeToNextLife", "MaxLives", "InitialCoins"}) {
        Json config = ReadJson(path);
        config[key] = kIntMax;
        try {
            ReadGameConfigurationText(config.dump(), "config/GameConfiguration.json");
            FAIL() << key << " = INT_MAX was accepted";
        } catch (const DataError& error) {
            EXPECT_EQ(error.Field(), key);
        }
    }
    Json config = ReadJson(path);
    config["BoosterItems"][0]["CostByCoins"] = -5;
    EXPECT_THROW(ReadGameConfigurationText(config.dump(), "c.json"), DataError);
}

// The game shows an empty board for these and grows without bound; refused before play.
TEST(RegisteredLevel, CellsWithoutTheirTypeAreRefused) {
    cf::testing::TempDir dir;
    const auto file = (dir.Path() / "level.json").string();
    for (const auto& [cell, field] :
         {std::pair{Json{{"TileType", 3}}, "Tiles[0].CollectibleType"},
          std::pair{Json{{"TileType", 2}}, "Tiles[0].BlockerType"},
          std::pair{Json{{"TileType", 2}, {"BlockerType", 4}, {"Level", 9}}, "Tiles[0].Level"}}) {
        Json level = ReadJson(kData + "/custom/level_7_variant.json");
        level["Tiles"][0] = cell;
        std::ofstream(file) << level.dump();
        ASSERT_NO_THROW(ReadLevelFile(file, file)) << "the reader alone lets it through";
        LevelLibrary library(kData);
        try {
            library.Register(file);
            FAIL() << cell.dump() << " was played";
        } catch (const DataError& error) {
            EXPECT_EQ(error.Field(), field) << error.what();
        }
    }
}

}  // namespace
}  // namespace cf::board

namespace cf::prefs {
namespace {

TEST(StoredNumbers, ReadOutsideTheirRangeAreClampedAndLoggedOnce) {
    Preferences store;
    store.SetInt("level_stars_3", std::numeric_limits<int>::max());
    log::Capture capture;
    EXPECT_EQ(store.GetIntInRange("level_stars_3", 0, 3, 0), 3);
    EXPECT_EQ(store.GetIntInRange("level_stars_3", 0, 3, 0), 3);
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_THAT(capture.Text(), ::testing::HasSubstr("\"level_stars_3\" is 2147483647"));
    store.SetInt("level_stars_3", std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetIntInRange("level_stars_3", 0, 3, 0), 0);
    EXPECT_EQ(store.GetIntInRange("absent", 1, 201, 1), 1);
    EXPECT_EQ(capture.ErrorCount(), 2);
}

}  // namespace
}  // namespace cf::prefs
