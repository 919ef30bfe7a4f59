/*
 * Checks the game configuration in two ways: the real file must load with values the game can work
 * with, and damaged copies of it must be refused with an error naming the field at fault. Both
 * tests start from the same source file, so the second also depends on that file being valid.
 */
#include "board/game_configuration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace cf::board {
namespace {

const std::string kConfigPath =
    std::string(CRUMBFOLD_SOURCE_ASSETS) + "/config/GameConfiguration.json";
// The name that errors must report for the file; the path that is opened is kConfigPath.
const std::string kLabel = "config/GameConfiguration.json";

TEST(GameConfigurationAsset, LoadsWithTheValuesTheGameAssumes) {
    const GameConfiguration config = ReadGameConfigurationFile(kConfigPath, kLabel);
    // The chain's booster hint shows these lengths whatever the configuration says.
    EXPECT_EQ(config.NumTilesNeededForDiagonalBooster, 5);
    EXPECT_EQ(config.NumTilesNeededForRegularBooster, 6);
    EXPECT_EQ(config.NumTilesNeededForCrossBooster, 7);
    EXPECT_EQ(config.NumTilesNeededForXBooster, 8);
    EXPECT_EQ(config.NumTilesNeededForStarBooster, 10);
    EXPECT_GE(config.MaxLives, 1);
    EXPECT_GT(config.TimeToNextLife, 0);
    EXPECT_GT(config.NumExtraMoves, 0);
    // Every powerup with a buy button must have its own pack, or the shop sells it the first one.
    for (PowerupType type :
         {PowerupType::Hammer, PowerupType::RollingPin, PowerupType::MagicWand,
          PowerupType::SuperBomb, PowerupType::FiveMove, PowerupType::MagicRainbow}) {
        // One matching pack is enough, and several for the same powerup also pass.
        EXPECT_TRUE(std::ranges::any_of(config.BoosterItems, [type](const StoreItem& item) {
            return item.Powerup == type;
        })) << EnumName(type);
    }
}

TEST(GameConfigurationText, FaultsNameTheirField) {
    const Json valid = ParseJsonFile(kConfigPath, kLabel);
    // Each call edits its own copy of the valid configuration, so faults do not build up. It
    // returns the field named by the DataError, or "accepted" if nothing was thrown; another type
    // of exception would escape and fail the test.
    const auto rejectedField = [&](auto&& edit) -> std::string {
        Json json = valid;
        edit(json);
        try {
            ReadGameConfigurationText(json.dump(), kLabel);
        } catch (const DataError& error) {
            EXPECT_EQ(error.File(), kLabel);
            return error.Field();
        }
        return "accepted";
    };
    // The unedited copy must pass first; otherwise the rejections below would not show that the
    // edit caused them.
    EXPECT_EQ(rejectedField([](Json&) {}), "accepted");
    EXPECT_EQ(rejectedField([](Json& j) { j.erase("NumExtraMoves"); }), "NumExtraMoves");
    EXPECT_EQ(rejectedField([](Json& j) { j.erase("ResolutionOverrides"); }), "accepted");
    EXPECT_EQ(rejectedField([](Json& j) { j["BoosterItems"][1]["Powerup"] = 8; }),
              "BoosterItems[1].Powerup");
    // The whole ResolutionOverrides list may be absent, as shown above, but an entry in it may not
    // carry an unknown key.
    EXPECT_EQ(rejectedField([](Json& j) { j["ResolutionOverrides"][0]["Zoom"] = 1.0; }),
              "ResolutionOverrides[0].Zoom");
    EXPECT_EQ(rejectedField([](Json& j) { j["DefaultZoomLevel"] = "1"; }), "DefaultZoomLevel");
    EXPECT_EQ(rejectedField([](Json& j) { j["DefaultZoomLevel"] = 0; }), "DefaultZoomLevel");
    EXPECT_EQ(rejectedField([](Json& j) { j["MaxLives"] = 2.5; }), "MaxLives");
    // 4294967296 is 2 to the power of 32. Cut down to 32 bits it would become 0 and look like an
    // ordinary amount, so the range must be checked before narrowing.
    EXPECT_EQ(rejectedField([](Json& j) { j["InitialCoins"] = 4294967296LL; }), "InitialCoins");
    EXPECT_EQ(rejectedField([](Json& j) { j["BoosterItems"] = Json::array(); }), "BoosterItems");
    // With an array as the root there is no field to name, so the error says "top level".
    EXPECT_EQ(rejectedField([](Json& j) { j = Json::array(); }), "top level");
}

}  // namespace
}  // namespace cf::board
