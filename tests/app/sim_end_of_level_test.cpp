#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/run_command.h"

namespace cf::sim {
namespace {

// The last JSON line the simulator prints for a level of tests/data/rules and a script. The
// configuration there scores 20 for a chain tile.
nlohmann::json RunToEnd(const std::string& level, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    const std::string data = std::string(CRUMBFOLD_TEST_DATA) + "/rules/";
    const int status = RunCommand({"run", "--level", data + level, "--config",
                                   data + "GameConfiguration.json", "--script", "-"},
                                  in, out, err);
    EXPECT_EQ(status, 0) << err.str();
    std::istringstream lines(out.str());
    std::string line;
    std::string last;
    // A line is printed at the end even when the script is empty, so the first run below can read
    // the untouched level this way.
    while (std::getline(lines, line)) {
        last = line;
    }
    return nlohmann::json::parse(last);
}

TEST(SimEndOfLevel, TheDumpShowsMovesScoreGoalsAndAWin) {
    const auto start = RunToEnd("last_move.json", "");
    EXPECT_EQ(start["moves"], 1);
    EXPECT_EQ(start["score"], 0);
    EXPECT_EQ(start["state"], "playing");
    EXPECT_EQ(start["goals"],
              nlohmann::json::parse(R"([{"type":"CollectTiles","remaining":3,"color":"Color1"}])"));

    // The only move also meets the goal: three Color1 tiles bring remaining from 3 to 0. With no
    // moves left the state must still be a win. The score is 60 for the chain and 30 more, 90 in
    // all.
    const auto end = RunToEnd("last_move.json", "swipe 0,3 1,3 2,3\nsettle\n");
    EXPECT_EQ(end["moves"], 0);
    EXPECT_EQ(end["score"], 3 * 20 + 30);
    EXPECT_EQ(end["goals"][0]["remaining"], 0);
    EXPECT_EQ(end["state"], "won");
}

// Stored at the winning move, before any popup: a quit while the win popup is still on its way
// must not leave the level unlocked without its stars and score.
TEST(SimEndOfLevel, TheWinIsStoredWholeBeforeThePopupOpens) {
    const auto end = RunToEnd("last_move.json", "swipe 0,3 1,3 2,3\nwait 0.6\n");
    ASSERT_EQ(end["state"], "won");
    EXPECT_TRUE(end["popups"].empty()) << end["popups"];
    EXPECT_EQ(end["prefs"]["level_stars_601"], 2);
    EXPECT_EQ(end["prefs"]["level_score_601"], 3 * 20 + 30);
    EXPECT_EQ(end["prefs"]["player_stars"], 2);
}

TEST(SimEndOfLevel, RunningOutOfMovesIsReportedAsLost) {
    // The same swipe counts towards neither goal here, so both are still open when the moves reach
    // 0.
    const auto end = RunToEnd("out_of_moves.json", "swipe 0,3 1,3 2,3\nsettle\n");
    EXPECT_EQ(end["moves"], 0);
    EXPECT_EQ(end["goals"], nlohmann::json::parse(R"([
        {"type":"CollectTiles","remaining":3,"color":"Color1"},
        {"type":"CollectBasket","remaining":1}])"));
    EXPECT_EQ(end["state"], "lost");
}

}  // namespace
}  // namespace cf::sim
