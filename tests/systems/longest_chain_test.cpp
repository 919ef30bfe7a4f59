#include "systems/longest_chain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cf::systems {
namespace {

// One letter a cell, a colour each; '.' takes no chain.
ChainGrid Grid(const std::vector<std::string>& rows) {
    ChainGrid grid;
    grid.height = static_cast<int>(rows.size());
    grid.width = static_cast<int>(rows.front().size());
    for (const std::string& row : rows) {
        for (const char c : row) {
            grid.colour.push_back(c == '.' ? -1 : c - 'a');
        }
    }
    return grid;
}

TEST(LongestChain, FindsTheLongestPathOfOneColourDiagonalsIncluded) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::size_t length;
    };
    const Case cases[] = {
        {"no three alike", {"abc", "bca"}, 0},
        {"a zigzag", {"abab", "baba"}, 4},
        {"a row", {"aaab", "bcbc"}, 3},
        {"a diagonal", {"abb", "bab", "bba"}, 6},  // the b's wind round the a's
        {"the longer colour wins", {"aab", "bbb", "cab"}, 5},
        {"a gap breaks it", {"aa.aa", "bcbcb"}, 0},
        {"a snake through the whole board", {"aaa", "aaa", "aaa"}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChainGrid grid = Grid(c.rows);
        const std::vector<int> chain = LongestChain(grid);
        ASSERT_EQ(chain.size(), c.length);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const int cell = chain[i];
            EXPECT_EQ(grid.colour[static_cast<std::size_t>(cell)],
                      grid.colour[static_cast<std::size_t>(chain.front())]);
            if (i > 0) {
                const int prev = chain[i - 1];
                EXPECT_LE(std::abs(cell % grid.width - prev % grid.width), 1);
                EXPECT_LE(std::abs(cell / grid.width - prev / grid.width), 1);
                EXPECT_NE(cell, prev);
            }
        }
    }
}

TEST(LongestChain, AMalformedGridOrASpentBudgetStillAnswers) {
    ChainGrid broken = Grid({"aaa"});
    broken.width = 4;
    EXPECT_TRUE(LongestChain(broken).empty());
    // With almost no steps allowed the search stops early, short of a chain.
    EXPECT_TRUE(LongestChain(Grid({"aaa", "aaa", "aaa"}), 3, 1).empty());
    EXPECT_GE(LongestChain(Grid({"aaa", "aaa", "aaa"}), 3, 50).size(), 3u);
}

}  // namespace
}  // namespace cf::systems
