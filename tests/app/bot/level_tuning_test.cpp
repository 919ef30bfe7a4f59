#include "app/bot/level_tuning.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace cf::bot {
namespace {

TEST(LevelTuning, TheWinRateCurveIsHighEarlyThenASawtoothThatStaysWinnable) {
    for (int level = 1; level <= 10; ++level) {
        EXPECT_GE(TargetWinRate(level), 0.9) << level;
    }
    for (int level = 11; level <= 200; ++level) {
        EXPECT_GE(TargetWinRate(level), 0.3) << level;
    }
    // Each tenth level is harder than its neighbours.
    for (const int level : {20, 50, 110, 200}) {
        EXPECT_LT(TargetWinRate(level), TargetWinRate(level - 1)) << level;
        if (level < 200) {
            EXPECT_LT(TargetWinRate(level), TargetWinRate(level + 1)) << level;
        }
    }
    // A level that brings in a mechanic stays easy.
    EXPECT_GE(TargetWinRate(40), 0.85);
}

TEST(LevelTuning, MovesAreTheFewestThatWinTheIntendedShare) {
    struct Case {
        std::vector<int> used;
        int plays;
        double target;
        int moves;
    };
    const Case cases[] = {
        {{12, 15, 9, 20, 11}, 5, 0.6, 12},  // three of five need at most 12
        {{12, 15, 9, 20, 11}, 5, 1.0, 20},  // all of them
        {{12, 15, 9}, 5, 0.8, 40},          // four wins are not there: the most moves allowed
        {{3, 4}, 2, 0.9, 10},               // never below the fewest moves allowed
        {{}, 4, 0.0, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MovesForWinRate(c.used, c.plays, c.target, 10, 40), c.moves)
            << c.plays << " plays, aim " << c.target;
    }
}

TEST(LevelTuning, StarScoresRiseFromABareWinToAStrongOne) {
    std::vector<double> scores;
    for (int i = 0; i < 100; ++i) {
        scores.push_back(1000 + 10 * i);
    }
    const StarScores stars = StarsFromWinScores(scores);
    EXPECT_EQ(stars.star1, 1090);
    EXPECT_EQ(stars.star2, 1490);
    EXPECT_EQ(stars.star3, 1740);
    // All wins alike still give three distinct, rising scores.
    const StarScores flat = StarsFromWinScores({500, 500, 500});
    EXPECT_LT(flat.star1, flat.star2);
    EXPECT_LT(flat.star2, flat.star3);
}

TEST(LevelTuning, RewritingALevelChangesOnlyItsMovesAndStarScores) {
    const std::string text =
        "{\n  \"Number\": 7,\n  \"Moves\": 20,\n  \"Star1Score\": 650,\n  \"Star2Score\": 1100,\n"
        "  \"Star3Score\": 1450,\n  \"Tiles\": [{\"TileType\": 1}]\n}\n";
    EXPECT_EQ(RewriteLevelText(text, 23, {700, 1200, 1600}),
              "{\n  \"Number\": 7,\n  \"Moves\": 23,\n  \"Star1Score\": 700,\n  \"Star2Score\": "
              "1200,\n  \"Star3Score\": 1600,\n  \"Tiles\": [{\"TileType\": 1}]\n}\n");
    try {
        RewriteLevelText("{\"Number\": 7, \"Moves\": 20}", 23, {700, 1200, 1600});
        FAIL() << "a level without star scores was rewritten";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Star1Score"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace cf::bot
