/*
 * Reads level files and level texts through the level reader and checks both outcomes: a filled
 * LevelData, or a DataError whose file, field and reason point at the fault. One table of broken
 * files drives a parameterised test. Short texts built in the code cover the exact message and the
 * order in which board sizes are checked. Two good files then show where each value lands and what
 * omitted fields become, and the last test covers the wording of goals.
 */
#include "board/level_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace cf::board {
namespace {

using ::testing::HasSubstr;

// Ends with a slash, so a file name such as "7.json" or "bad/absent.json" can be appended
// directly.
const std::string kLevels = std::string(CRUMBFOLD_TEST_DATA) + "/levels/";

// One row of the table: the file to read and what its DataError must say. The field is compared as
// a whole, the reason only as a part of the full text.
struct BadLevel {
    const char* file;
    const char* field;  // empty: the fault has no field
    const char* reason;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as BadLevel. Without it a failing parameter would be shown as raw bytes instead of its file
// name.
void PrintTo(const BadLevel& bad, std::ostream* out) {
    *out << bad.file;
}

class BadLevelFile : public ::testing::TestWithParam<BadLevel> {};

TEST_P(BadLevelFile, IsRejectedNamingFileFieldAndReason) {
    const BadLevel& bad = GetParam();
    // The label is handed over apart from the real path and is what the error must carry, so the
    // expected messages do not depend on where the test data lies on disk.
    const std::string label = std::string("bad/") + bad.file;
    try {
        ReadLevelFile(kLevels + label, label);
        // FAIL ends the test body here when the reader returns normally, so a file that loads by
        // mistake cannot pass unnoticed.
        FAIL() << bad.file << " was accepted";
    } catch (const DataError& error) {
        EXPECT_EQ(error.File(), label);
        EXPECT_EQ(error.Field(), bad.field);
        EXPECT_THAT(error.Reason(), HasSubstr(bad.reason));
        // For short_tiles.json this is "bad/short_tiles.json: Tiles". When the field is empty the
        // prefix ends after the colon and space, and the reason follows directly.
        const std::string prefix = label + ": " + bad.field;
        EXPECT_THAT(error.what(), ::testing::StartsWith(prefix)) << error.what();
    }
}

// Values of the wrong JSON type are refused rather than converted: the string "20" is not taken as
// 20 moves, 1 is not taken as true, and "Color2" is not looked up by name. Field names are paths
// with zero-based indices, so Tiles[2] is the third cell.
INSTANTIATE_TEST_SUITE_P(
    Levels, BadLevelFile,
    ::testing::Values(
        BadLevel{"unknown_field.json", "Tiles[2].Colour", "is not a field of LevelTileData"},
        BadLevel{"wrong_type.json", "Moves", "must be an integer, found string \"20\""},
        BadLevel{"wrong_type_bool.json", "EndGameAward", "must be true or false, found number 1"},
        BadLevel{"enum_out_of_range.json", "Tiles[3].BlockerType",
                 "is 9, not a BlockerType value (0 to 6)"},
        BadLevel{"enum_as_name.json", "AvailableColors[1]",
                 "must be the integer value of a ColorTileType, found string \"Color2\""},
        BadLevel{"short_tiles.json", "Tiles", "has 3 entries, Width × Height is 4"},
        BadLevel{"food_cell.json", "Tiles[1].TileType", "Food"},
        BadLevel{"duplicate_field.json", "Goals[0].Amount", "appears twice"},
        BadLevel{"missing_field.json", "Width", "is missing"},
        BadLevel{"malformed.json", "", "is not valid JSON (parse error at line 5"},
        BadLevel{"absent.json", "", "cannot be opened"}),
    [](const auto& testInfo) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them to
        // be unique. Cutting at the first dot turns "wrong_type.json" into "wrong_type", so two
        // files that differ only after the dot would clash.
        std::string name = testInfo.param.file;
        return name.substr(0, name.find('.'));
    });

TEST(LevelText, ReportsTheWholeMessage) {
    // A 9 by 9 board needs 81 cells, and the empty Tiles list makes the count the one fault in the
    // text.
    const std::string text = R"({"Number": 12, "Width": 9, "Height": 9, "Moves": 20,
        "Star1Score": 1, "Star2Score": 2, "Star3Score": 3,
        "Tiles": [], "Goals": [], "AvailableColors": [0]})";
    try {
        ReadLevelText(text, "levels/12.json");
        FAIL() << "accepted";
    } catch (const DataError& error) {
        EXPECT_STREQ(error.what(), "levels/12.json: Tiles has 0 entries, Width × Height is 81");
    }
}

// The field a DataError names, or "accepted".
std::string RejectedField(const std::string& text) {
    try {
        ReadLevelText(text, "t.json");
    } catch (const DataError& error) {
        // A fault without a field comes back as an empty string, which still differs from
        // "accepted". Exceptions of another type are not caught and fail the calling test.
        return error.Field();
    }
    return "accepted";
}

TEST(LevelText, RejectsBoardsWithoutCellsOrColours) {
    // Builds a level text from three fragments: the size fields, the inside of the Tiles array and
    // the inside of the AvailableColors array.
    const auto level = [](const char* size, const char* tiles, const char* colours) {
        return std::string(R"({"Number": 1, "Moves": 1, "Star1Score": 1, "Star2Score": 2,
            "Star3Score": 3, "Goals": [], )") +
               size + R"(, "Tiles": [)" + tiles + R"(], "AvailableColors": [)" + colours + "]}";
    };
    EXPECT_EQ(RejectedField(level(R"("Width": 0, "Height": 0)", "", "0")), "Width");
    // The product of -2 and -3 is a positive 6, so checking Width × Height alone would let this
    // through. Width is named although Tiles is empty too, which shows that the sizes are checked
    // before the cell count.
    EXPECT_EQ(RejectedField(level(R"("Width": -2, "Height": -3)", "", "0")), "Width");
    EXPECT_EQ(RejectedField(level(R"("Width": 1, "Height": 0)", "", "0")), "Height");
    EXPECT_EQ(RejectedField(level(R"("Width": 1, "Height": 1)", "{}", "")), "AvailableColors");
    // Differs from the case above only by its one colour, which proves that the missing colour was
    // the reason for that rejection.
    EXPECT_EQ(RejectedField(level(R"("Width": 1, "Height": 1)", "{}", "0")), "accepted");
}

TEST(LevelFile, ReadsEveryFieldIntoItsPlace) {
    const LevelData level = ReadLevelFile(kLevels + "7.json", "levels/7.json");
    EXPECT_EQ(level.Number, 7);
    EXPECT_EQ(level.Width, 7);
    EXPECT_EQ(level.Height, 2);
    EXPECT_EQ(level.Moves, 23);
    EXPECT_EQ(level.Star1Score, 1500);
    EXPECT_EQ(level.Star2Score, 3000);
    EXPECT_EQ(level.Star3Score, 4500);
    EXPECT_EQ(level.RewardCoins, 40);
    EXPECT_TRUE(level.IsHammerAvailable);
    EXPECT_FALSE(level.IsRollingPinAvailable);
    EXPECT_TRUE(level.IsMagicWandAvailable);
    EXPECT_TRUE(level.EndGameAward);
    // Stops the test before Tiles[9] is read if the count is off; 7 columns by 2 rows give 14
    // cells.
    ASSERT_EQ(level.Tiles.size(), 14u);
    // Cell (x=2, y=1) of a 7-column level is entry 2 + 1 × 7.
    const LevelTileData cell{.TileType = TileType::TimeBomb,
                             .ColorTileType = ColorTileType::Color4,
                             .RandomColorTileType = RandomColorTileType::RandomColor3,
                             .BlockerType = BlockerType::HoneyVase,
                             .CollectibleType = CollectibleType::Sugar,
                             .SlotType = SlotType::Jelly,
                             .Level = 5};
    // Compares the whole record, so a value read into the wrong member shows up as well as one
    // that was not read.
    EXPECT_EQ(level.Tiles[9], cell);
    const LevelGoalData goal{.Type = GoalType::CollectCollectibles,
                             .ColorTileType = ColorTileType::Color3,
                             .RandomColorTileType = RandomColorTileType::RandomColor4,
                             .SlotType = SlotType::Ice,
                             .BlockerType = BlockerType::Stone,
                             .CollectibleType = CollectibleType::Egg,
                             .Amount = 6,
                             .Position = 1,
                             .Total = 0};
    ASSERT_EQ(level.Goals.size(), 2u);
    EXPECT_EQ(level.Goals[0], goal);
    EXPECT_EQ(level.AvailableColors,
              (std::vector{ColorTileType::Color2, ColorTileType::Color4, ColorTileType::Color5}));
}

// Leaving out an optional field is no error, unlike leaving out Width, which the table of broken
// files expects to be rejected.
TEST(LevelFile, AbsentOptionalFieldsReadAsZero) {
    const LevelData level = ReadLevelFile(kLevels + "8.json", "levels/8.json");
    EXPECT_EQ(level.RewardCoins, 0);
    EXPECT_FALSE(level.IsHammerAvailable || level.IsRollingPinAvailable ||
                 level.IsMagicWandAvailable || level.EndGameAward);
    ASSERT_EQ(level.Tiles.size(), 4u);
    EXPECT_EQ(level.Tiles[0], LevelTileData{});
    // Naming one field of a cell leaves its other fields at the same zero values as an empty cell.
    EXPECT_EQ(level.Tiles[1], LevelTileData{.SlotType = SlotType::Ice});
    ASSERT_EQ(level.Goals.size(), 1u);
    // The extra parentheses keep the preprocessor from splitting the macro arguments at the comma
    // between the braces.
    EXPECT_EQ(level.Goals[0], (LevelGoalData{.Type = GoalType::CollectCollectibles, .Amount = 3}));
}

TEST(LevelGoal, TextFollowsTheGoalType) {
    const std::pair<GoalType, const char*> cases[] = {
        {GoalType::CollectTiles, "Collect 12 tiles"},
        {GoalType::CollectRandomTiles, "Collect 12 random tiles"},
        {GoalType::CollectSlots, "Collect 12 slots"},
        {GoalType::CollectBlockers, "Collect 12 blockers"},
        {GoalType::CollectCollectibles, "Collect 12 collectibles"},
        {GoalType::CollectFood, ""},
        {GoalType::CollectBasket, "Collect 12 baskets"},
        {GoalType::CollectTimeBomb, "Collect 12 timebombs"},
        {GoalType::CollectButterfly, "Collect 12 butterflies"},
    };
    // The amount stays at 12 while the type changes, so differences in the text come from the type
    // alone. CollectFood yields an empty string, without even the amount.
    for (const auto& [type, text] : cases) {
        EXPECT_EQ((LevelGoalData{.Type = type, .Amount = 12}).ToString(), text);
    }
}

}  // namespace
}  // namespace cf::board
