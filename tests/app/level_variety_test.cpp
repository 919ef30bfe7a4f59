#include "app/sim/level_variety.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cf::board::BlockerType;
using cf::board::ColorTileType;
using cf::board::LevelData;
using cf::board::LevelTileData;
using cf::board::SlotType;
using cf::board::TileType;

// A board from rows of characters: '.' plain, '#' hole, 'W' waffle, 'G' grass, 'j' jelly under a
// plain tile, '1'/'2' plain tiles of a fixed colour.
LevelData Board(int number, std::initializer_list<std::string> rows) {
    LevelData level;
    level.Number = number;
    level.Height = static_cast<int>(rows.size());
    for (const std::string& row : rows) {
        level.Width = static_cast<int>(row.size());
        for (const char c : row) {
            LevelTileData tile;
            tile.TileType = TileType::RandomColor;
            switch (c) {
                case '#':
                    tile.TileType = TileType::Hole;
                    break;
                case 'W':
                case 'G':
                    tile.TileType = TileType::Blocker;
                    tile.BlockerType = c == 'W' ? BlockerType::Waffle : BlockerType::Grass;
                    break;
                case 'j':
                    tile.SlotType = SlotType::Jelly;
                    break;
                case '1':
                case '2':
                    tile.TileType = TileType::Color;
                    tile.ColorTileType = c == '1' ? ColorTileType::Color1 : ColorTileType::Color2;
                    break;
                default:
                    break;
            }
            level.Tiles.push_back(tile);
        }
    }
    return level;
}

TEST(LevelVariety, CellDifferenceCountsWhatAPlayerSees) {
    const LevelData base = Board(1, {"....", "....", "....", "...."});
    struct Case {
        const char* what;
        LevelData other;
        double difference;
    };
    const Case cases[] = {
        {"the same board", Board(2, {"....", "....", "....", "...."}), 0.0},
        {"colours are not a look", Board(2, {"1212", "....", "....", "2..1"}), 0.0},
        {"one blocker", Board(2, {"....", ".W..", "....", "...."}), 1.0 / 16},
        {"a cover", Board(2, {"....", "....", "..j.", "...."}), 1.0 / 16},
        {"two holes: shared holes are left out", Board(2, {"#..#", "....", "....", "...."}),
         2.0 / 16},
        {"a shorter board: its missing row is holes", Board(2, {"....", "....", "...."}), 4.0 / 16},
        // A 2-wide board sits in the middle of the 4-wide frame: the side columns differ.
        {"a narrower board, centred", Board(2, {"..", "..", "..", ".."}), 8.0 / 16},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(cf::sim::CellDifference(base, c.other), c.difference) << c.what;
        EXPECT_DOUBLE_EQ(cf::sim::CellDifference(c.other, base), c.difference) << c.what;
    }
    EXPECT_NE(cf::sim::LayoutKey(Board(1, {"W."})), cf::sim::LayoutKey(Board(1, {"G."})));
    EXPECT_EQ(cf::sim::OutlineKey(Board(1, {"W."})), cf::sim::OutlineKey(Board(1, {"G."})));
}

TEST(LevelVariety, SurveyCountsOutlinesLayoutsAndFlagsNearDuplicates) {
    // Ten cells each. 1 and 2 share the outline and differ in one cell of ten (not under 10 %);
    // 3 differs from 2 in none but colour: a near-duplicate. 4 has holes.
    const std::vector<LevelData> levels = {
        Board(1, {".....", "....."}),
        Board(2, {".W...", "....."}),
        Board(3, {"1W2..", "....."}),
        Board(4, {"#W..#", "..G.."}),
    };
    const cf::sim::VarietySurvey survey = cf::sim::SurveyVariety(levels);
    EXPECT_EQ(survey.levels, 4);
    EXPECT_EQ(survey.outlines, 2);
    EXPECT_EQ(survey.commonestOutlineUses, 3);
    EXPECT_EQ(survey.layouts, 3);
    EXPECT_EQ(survey.levelsWithHoles, 1);
    EXPECT_EQ(survey.medianBlockers, 1);
    ASSERT_EQ(survey.nearDuplicates.size(), 1u);
    EXPECT_EQ(survey.nearDuplicates[0].first, 2);
    EXPECT_EQ(survey.nearDuplicates[0].second, 3);

    const std::string text = cf::sim::FormatVariety(survey);
    EXPECT_NE(text.find("2 distinct outlines"), std::string::npos) << text;
    EXPECT_NE(text.find("near-duplicate: levels 2 and 3"), std::string::npos) << text;
}

}  // namespace
