#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/run_command.h"

namespace cf::sim {
namespace {

using nlohmann::json;

const std::string kRules = std::string(CRUMBFOLD_TEST_DATA) + "/rules/";

// Unlike a plain list of dumps, lines also holds the short objects printed by the popup command,
// in the order of the script.
struct SimOutput {
    int status = 0;
    std::vector<json> lines;
    std::string out;
    std::string err;
};

// A level of tests/data/rules played with a script; every line the simulator prints.
SimOutput Sim(const std::string& level, const std::string& script,
              std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {
        "run",      "--level", kRules + level, "--config", kRules + "GameConfiguration.json",
        "--script", "-"};
    // Extra options go after the fixed ones, so a test can add a preference or an advert outcome
    // without repeating the level and configuration.
    args.insert(args.end(), extra.begin(), extra.end());
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    SimOutput run;
    run.status = RunCommand(args, in, out, err);
    run.out = out.str();
    run.err = err.str();
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        run.lines.push_back(json::parse(line));
    }
    return run;
}

// Tells whether some event in the dump has this parameter with this value, whatever the event is
// called. contains must be asked first, because looking up a missing key in a const object is not
// allowed. Values are compared as strings, so a level number is passed as "602".
bool Sent(const json& dump, const std::string& param, const std::string& value) {
    for (const json& event : dump["analytics"]) {
        if (event["params"].contains(param) && event["params"][param] == value) {
            return true;
        }
    }
    return false;
}

// Uses up the single move of the level. In last_move.json it wins, and in out_of_moves.json it
// leaves goals open and brings up the popup.
constexpr const char* kLastMove = "swipe 0,3 1,3 2,3\nsettle\n";

TEST(SimGameScreen, GivingUpGoesThroughThePopupsAndCostsALife) {
    const SimOutput run = Sim("out_of_moves.json", std::string(kLastMove) +
                                                       "popup\n"
                                                       "press OutOfMovesPopup quit\n"
                                                       "settle\n"
                                                       "popup\n"
                                                       "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // Two popup lists, the dump that was asked for and the closing dump.
    ASSERT_EQ(run.lines.size(), 4u) << run.out;
    EXPECT_EQ(run.lines[0], json::parse(R"({"popups":["OutOfMovesPopup"]})"));
    EXPECT_EQ(run.lines[1], json::parse(R"({"popups":["LosePopup"]})"));
    const json& dump = run.lines[2];
    EXPECT_EQ(dump["state"], "lost");
    EXPECT_EQ(dump["popups"], json::parse(R"(["LosePopup"])"));
    // Giving up takes one life, which leaves 4.
    EXPECT_EQ(dump["prefs"]["num_lives"], 4);
    EXPECT_TRUE(Sent(dump, "play_level", "602"));
    EXPECT_TRUE(Sent(dump, "outofmoves_level", "602"));
    EXPECT_TRUE(Sent(dump, "fail_level", "602"));
    // Events are reported once: the closing dump has seen none since.
    EXPECT_EQ(run.lines[3]["analytics"], json::array());
}

TEST(SimGameScreen, TheAdvertOptionDecidesTheContinue) {
    // Both runs use this script and differ only in the advert's outcome. Without an option the
    // advert counts as watched, and the moves go from 0 to 5 with play going on. With "skip" the
    // moves stay at 0, and the out-of-moves popup is still there beside the connection popup.
    const std::string script = std::string(kLastMove) + "press OutOfMovesPopup watch\nsettle\n";
    const SimOutput watched = Sim("out_of_moves.json", script);
    ASSERT_EQ(watched.status, 0) << watched.err;
    EXPECT_EQ(watched.lines.back()["popups"], json::array());
    EXPECT_EQ(watched.lines.back()["moves"], 5);
    EXPECT_EQ(watched.lines.back()["state"], "playing");

    const SimOutput failed = Sim("out_of_moves.json", script, {"--ads", "skip"});
    ASSERT_EQ(failed.status, 0) << failed.err;
    EXPECT_EQ(failed.lines.back()["popups"],
              json::parse(R"(["ConnectionPopup","OutOfMovesPopup"])"));
    EXPECT_EQ(failed.lines.back()["moves"], 0);
}

TEST(SimGameScreen, TheWinIsStoredAndReported) {
    const SimOutput run = Sim("last_move.json", kLastMove);
    ASSERT_EQ(run.status, 0) << run.err;
    const json& end = run.lines.back();
    EXPECT_EQ(end["popups"], json::parse(R"(["WinPopup"])"));
    // 90 points against 50, 80 and 120: two stars.
    EXPECT_EQ(end["prefs"]["level_stars_601"], 2);
    // The keys end in the number of the level, 601, and the last reported value holds the level
    // and the score with a space between them.
    EXPECT_EQ(end["prefs"]["level_score_601"], 90);
    EXPECT_TRUE(Sent(end, "star2_level", "601"));
    EXPECT_TRUE(Sent(end, "score2_level", "601 90"));
}

TEST(SimGameScreen, TheApplicationInTheBackgroundWhileTheClockRuns) {
    // Three lives: going away takes one and starts the 1800 s timer; coming back 1800 s later
    // brings the timer's life and gives the taken one back.
    const SimOutput run = Sim("last_move.json", "app-pause\ndump\nclock +1800\napp-resume\ndump\n",
                              {"--pref", "num_lives=3"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 3u);
    // After the pause 3 - 1 = 2 lives are left. The resume adds one for the timer and one
    // returned, so 2 + 1 + 1 = 4. The third line is the closing dump.
    EXPECT_EQ(run.lines[0]["prefs"]["num_lives"], 2);
    EXPECT_EQ(run.lines[1]["prefs"]["num_lives"], 4);
}

TEST(SimGameScreen, QuittingEndsTheRunWithALifeTaken) {
    const SimOutput run = Sim("last_move.json", "app-quit\nswipe 0,3 1,3 2,3\n");
    // Quitting in the script is a normal end, so the status stays 0. The commands that were left
    // out are mentioned in the error text only.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.lines.back()["prefs"]["num_lives"], 4);
    EXPECT_EQ(run.lines.back()["moves"], 1);  // the swipe after the quit was not played
    EXPECT_NE(run.err.find("not played"), std::string::npos) << run.err;
}

TEST(SimGameScreen, APressOfAButtonThatIsNotThereStopsTheRun) {
    const SimOutput run = Sim("last_move.json", "press WinPopup replay\n");
    // The script itself is well formed, so the fault shows only when the press is played. The
    // message gives the script line and the popups open at that moment, none in this case.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("<stdin>:1: press WinPopup replay: no such button there (open "
                           "popups: none"),
              std::string::npos)
        << run.err;
}

TEST(SimGameScreen, HelpNamesTheButtons) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    // Help counts as success and goes to the normal output, so the checks read out and not err.
    // The spaces between the popup and its buttons are part of the match.
    ASSERT_EQ(RunCommand({"run", "--help"}, in, out, err), 0);
    EXPECT_NE(out.str().find("OutOfMovesPopup    watch quit"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("--ads done|fail|skip"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("clock +<seconds>"), std::string::npos) << out.str();
}

TEST(SimGameScreen, TheDumpListsTheIdleHintOnceItShows) {
    const SimOutput run = Sim("last_move.json", "dump\nwait 6\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.lines.size(), 2u);
    EXPECT_TRUE(run.lines[0]["hint"].empty());
    EXPECT_GE(run.lines[1]["hint"].size(), 3u);
}

}  // namespace
}  // namespace cf::sim
