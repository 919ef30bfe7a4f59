#include "app/bot/bot_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace cf::bot {
namespace {

// Counts the header too. A file that can't be opened gives 0, so a missing report fails the
// caller's check.
int Lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
        ++lines;
    }
    return lines;
}

TEST(BotCommand, PlaysShippedLevelsAndWritesTheReport) {
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / "crumbfold_bot_report";
    // Files left by an earlier run could otherwise satisfy the checks below.
    std::filesystem::remove_all(dir);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(
        BotCommand({"--levels", "1-2", "--plays", "3", "--jobs", "2", "--report", dir.string()},
                   out, err),
        0)
        << err.str();
    EXPECT_NE(out.str().find("level 1: "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("level 2: "), std::string::npos) << out.str();
    // A header and one row for each of the two levels.
    EXPECT_EQ(Lines(dir / "levels.csv"), 3);
    // A header and 2 levels * 3 plays.
    EXPECT_EQ(Lines(dir / "plays.csv"), 7);
    std::ifstream svg(dir / "win_rates.svg");
    std::string first;
    std::getline(svg, first);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(first.rfind("<svg", 0), 0u) << first;
    std::filesystem::remove_all(dir);
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each worker thread builds its own games; what a play gives must not depend on which thread
// took it or on what ran beside it. Levels with blockers, spawners and boosters.
TEST(BotCommand, ThreadedWorkersReportWhatOneWorkerReports) {
    const std::filesystem::path base = std::filesystem::path(testing::TempDir()) /
                                       ("crumbfold_bot_jobs_" + std::to_string(::getpid()));
    std::map<std::string, std::string> printed;
    std::map<std::string, std::string> plays;
    for (const std::string jobs : {"1", "3"}) {
        const std::filesystem::path dir = base / jobs;
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(BotCommand({"--levels", "20-25", "--plays", "2", "--jobs", jobs, "--report",
                              dir.string()},
                             out, err),
                  0)
            << err.str();
        printed[jobs] = out.str();
        plays[jobs] = Read(dir / "plays.csv");
    }
    std::filesystem::remove_all(base);
    EXPECT_EQ(printed["3"], printed["1"]);
    EXPECT_EQ(plays["3"], plays["1"]);
}

TEST(BotCommand, BadOptionsAreNamed) {
    // Each entry pairs the arguments with text the error must contain, so a refusal for some other
    // reason fails the test.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--plays", "3"}, "--levels is required"},
        {{"--levels", "9-3"}, "--levels 9-3"},
        {{"--levels", "1", "--plays", "0"}, "--plays 0"},
        {{"--levels", "1", "--jobs"}, "--jobs needs a value"},
        {{"--levels", "1", "--fast"}, "'--fast'"},
        {{"--levels", "1", "--tune", "--moves", "30"}, "--tune"},
    };
    for (const auto& [args, named] : cases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(BotCommand(args, out, err), 2);
        EXPECT_NE(err.str().find(named), std::string::npos) << err.str();
    }
}

TEST(BotCommand, AMissingLevelIsNamed) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(BotCommand({"--levels", "200-201", "--plays", "1"}, out, err), 1);
    EXPECT_NE(err.str().find("201.json"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace cf::bot
