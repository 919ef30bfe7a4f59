#include "app/bot/bot_report.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/bot/bot_workers.h"

namespace cf::bot {
namespace {

// Empty parts in the middle are kept, but a separator at the very end adds none: a CSV ending in a
// newline gives no extra line.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

// Used and left moves always add up to 20.
PlayResult Won(int level, int movesLeft, int score, int stars) {
    return {.level = level,
            .won = true,
            .moves = 20,
            .movesUsed = 20 - movesLeft,
            .movesLeft = movesLeft,
            .score = score,
            .stars = stars};
}

// The win flag, moves left and stars keep their defaults, which the summary counts as a play with
// no stars.
PlayResult Lost(int level, int score) {
    return {.level = level, .moves = 20, .movesUsed = 20, .score = score};
}

TEST(BotReport, LevelsCsvHasOneRowPerLevelUnderItsHeader) {
    std::map<int, board::LevelData> levels;
    levels[3].Star1Score = 100;
    levels[3].Star2Score = 200;
    levels[3].Star3Score = 300;
    // Indexing alone inserts level 7 with default data.
    levels[7];
    const std::vector<PlayResult> plays = {Won(3, 2, 150, 1), Won(3, 6, 250, 2), Won(3, 4, 350, 3),
                                           Lost(3, 50), Lost(7, 80)};
    const auto summaries =
        Summarise(plays, [&](int number) -> const board::LevelData& { return levels[number]; });
    std::ostringstream csv;
    WriteLevelsCsv(csv, summaries);
    const std::vector<std::string> lines = Split(csv.str(), '\n');
    ASSERT_EQ(lines.size(), 3u);
    const std::vector<std::string> header = Split(lines[0], ',');
    const std::vector<std::string> level3 = Split(lines[1], ',');
    const std::vector<std::string> level7 = Split(lines[2], ',');
    ASSERT_EQ(level3.size(), header.size());
    ASSERT_EQ(level7.size(), header.size());
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < header.size(); ++i) {
        // Keyed by column name, so the checks on level 3 don't depend on column order.
        row[header[i]] = level3[i];
    }
    EXPECT_EQ(row["level"], "3");
    EXPECT_EQ(row["plays"], "4");
    EXPECT_EQ(row["wins"], "3");
    // Three wins in four plays.
    EXPECT_EQ(row["win_rate"], "0.750");
    // Moves left of the wins only: 2, 4, 6.
    EXPECT_EQ(row["moves_left_mean"], "4.00");
    // Quartiles interpolate between sorted values: for 2, 4, 6 the first lies at position 0.25 * 2
    // = 0.5, halfway from 2 to 4.
    EXPECT_EQ(row["moves_left_q1"], "3.00");
    EXPECT_EQ(row["moves_left_median"], "4.00");
    EXPECT_EQ(row["moves_left_q3"], "5.00");
    // Scores of every play: 50, 150, 250, 350.
    EXPECT_EQ(row["score_mean"], "200.0");
    // With four scores the median is the mean of the middle two, 150 and 250.
    EXPECT_EQ(row["score_median"], "200.0");
    EXPECT_EQ(row["stars_0"], "1");
    EXPECT_EQ(row["stars_1"], "1");
    EXPECT_EQ(row["stars_2"], "1");
    EXPECT_EQ(row["stars_3"], "1");
    EXPECT_EQ(row["star3_score"], "300");
    // A level without a win leaves its moves-left columns empty.
    EXPECT_EQ(level7[3], "0.000");
    // Read by position, so a column inserted before this one would break the check.
    EXPECT_EQ(level7[4], "");
}

TEST(BotWorkers, ThreadedWorkersReturnEveryResultInOrder) {
    const auto play = [](int i) {
        return PlayResult{.level = i / 3, .play = i % 3, .score = i * i};
    };
    const std::vector<PlayResult> alone = RunPlays(11, 1, play);
    const std::vector<PlayResult> threaded = RunPlays(11, 4, play);
    ASSERT_EQ(threaded.size(), 11u);
    for (std::size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(threaded[i].level, alone[i].level);
        EXPECT_EQ(threaded[i].play, alone[i].play);
        EXPECT_EQ(threaded[i].score, alone[i].score);
    }
}

TEST(BotWorkers, AFailingWorkerIsReported) {
    const auto play = [](int i) -> PlayResult {
        if (i == 5) {
            throw std::runtime_error("level 5 is broken");
        }
        return {};
    };
    // An exception can't leave a forked process by itself, so RunPlays must carry the failure back
    // and throw in the caller.
    EXPECT_THROW(RunPlays(8, 3, play), std::runtime_error);
}

}  // namespace
}  // namespace cf::bot
