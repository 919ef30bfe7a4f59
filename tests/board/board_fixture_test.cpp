/*
 * Tests the text notation in which board suites write their levels. Rows of tokens go into
 * BoardFixture, which builds a board, and Render turns that board back into rows; malformed rows
 * go straight to ParseLevel, which throws.
 */
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "board/components.h"
#include "board/entity_binding.h"

namespace cf::test {
namespace {

using board::ColorTileType;

// Other suites read boards through Render, so every token must come back as written.
TEST(BoardFixture, RendersEveryTokenOfTheLegendBack) {
    const std::vector<std::string> rows = {
        "R O Y G B P",
        "h . i2R jG pB xY!",
        "#g #s! #c! #w3 #p #v",
        "$cake $sugar bR3 tG2 fB R*h*c~",
    };
    BoardFixture f(rows);
    // Stone and chocolate are authored unmovable, so they render with the mark.
    EXPECT_EQ(f.Render(), rows);
}

// The number picks an entry of the permutation, counting from 1 and wrapping round: ?1 gives
// Color5 (B), ?2 gives Color2 (O), and ?4 starts again at the first of three, B.
TEST(BoardFixture, RandomCellsFollowTheStoredPermutation) {
    BoardFixtureOptions options;
    options.availableColors = {ColorTileType::Color2, ColorTileType::Color4, ColorTileType::Color5};
    options.permutation = {ColorTileType::Color5, ColorTileType::Color2, ColorTileType::Color4};
    BoardFixture f({"?1 ?2 ?4"}, options);
    EXPECT_EQ(f.Render(), std::vector<std::string>{"B O B"});
}

TEST(BoardFixture, HolesAreMarkerEntitiesWithoutObjects) {
    BoardFixture f({"h R"});
    EXPECT_TRUE(f.world.Has<board::HoleSlotData>(f.EntityAt(0, 0)));
    EXPECT_TRUE(f.ObjectAt(0, 0).IsNull());
    EXPECT_EQ(board::ObjectOf(f.world, f.EntityAt(1, 0)), f.ObjectAt(1, 0));
}

TEST(BoardFixture, BadCellsAreNamed) {
    // Every bad token stands in column 1 of row 0, so the message must name the same cell each
    // time.
    for (const char* row : {"R Q", "R #z", "R $bread", "R R*q", "R bR"}) {
        try {
            ParseLevel({row});
            ADD_FAILURE() << row << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("cell (1, 0)"), std::string::npos)
                << error.what();
        }
    }
    EXPECT_THROW(ParseLevel({"R R", "R"}), std::invalid_argument);
}

}  // namespace
}  // namespace cf::test
