#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim_app_runner.h"
#include "platform/temp_dir.h"

namespace cf::sim {
namespace {

using nlohmann::json;

using AppOutput = testing::SimAppOutput;

AppOutput App(const std::string& script, std::vector<std::string> args = {}) {
    return testing::RunSimApp(script, std::move(args));
}

TEST(SimApp, StartsOnTheHomeScreenAndPressesItsWayAround) {
    const AppOutput run =
        App("screen\n"
            "dump\n"
            "press HomeScreen play\n"
            "screen\n"
            "press MainScreen settings\n"
            "settle\n"
            "popup\n"
            "press MainSettingsPopup back\n"
            "settle\n"
            "screen\n",
            {"--pref", "tut_firstPlay=1"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 6u) << run.out;
    EXPECT_EQ(run.lines[0], json({{"screen", "HomeScreen"}}));
    const json& home = run.lines[1];
    EXPECT_EQ(home["screen"], "HomeScreen");
    EXPECT_FALSE(home.contains("cells")) << "no board off the game screen";
    EXPECT_FALSE(home.contains("level"));
    EXPECT_TRUE(home.contains("prefs"));
    EXPECT_EQ(run.lines[2]["screen"], "MainScreen") << "a press waits for the change of screen";
    EXPECT_EQ(run.lines[3]["popups"], json::array({"MainSettingsPopup"}));
    EXPECT_EQ(run.lines[4]["screen"], "HomeScreen");
}

TEST(SimApp, ThePanelsFullResetStartsTheGameOverOnItsFirstScreen) {
    const AppOutput run =
        App("press HomeScreen play\n"
            "devpanel SetLevel 12\n"
            "screen\n"
            "devpanel DeleteAllPreferences\n"
            "screen\n"
            "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.lines.size(), 3u) << run.out;
    EXPECT_EQ(run.lines[0]["screen"], "MainScreen") << "an outer screen is built again in place";
    EXPECT_EQ(run.lines[1]["screen"], "HomeScreen");
    EXPECT_FALSE(run.lines[2]["prefs"].contains("next_level"));
    EXPECT_FALSE(run.lines[2]["prefs"].contains("tut_unlockShop"));
}

TEST(SimApp, WithADataFolderEveryScreenShowsTheFacebookSignInAndTheAnalyticsQueue) {
    cf::testing::TempDir dir;
    const AppOutput run =
        App("dump\npress HomeScreen play\ndump\n", {"--data-dir", dir.Path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.lines.size(), 2u) << run.out;
    for (const json& line : {run.lines[0], run.lines[1]}) {
        ASSERT_TRUE(line.contains("facebook")) << line.dump().substr(0, 300);
        EXPECT_TRUE(line["facebook"].contains("state"));
        EXPECT_TRUE(line["analyticsQueue"].is_number_integer());
    }
    EXPECT_EQ(run.lines[1]["screen"], "MainScreen");
}

TEST(SimApp, AFirstLevelFromTheMapIsWonAndTheAvatarWalksOn) {
    // The one level of the folder is won by one chain of its three Color1 tiles.
    const AppOutput run = App(
        "press HomeScreen play\n"
        "press MainScreen map\n"
        "dump\n"
        "press LevelScreen level/1\n"
        "settle\n"
        "popup\n"
        "press StartGamePopup play\n"
        "settle\n"
        "screen\n"
        "swipe 0,3 1,3 2,3\n"
        "settle\n"
        "press WinPopup continue\n"
        "settle\n",
        {"--levels", std::string(CRUMBFOLD_TEST_DATA) + "/app_levels", "--pref", "tut_enabled=1"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 4u) << run.out;
    const json& before = run.lines[0];
    EXPECT_EQ(before["screen"], "LevelScreen");
    EXPECT_EQ(before["map"]["avatar"], 1);
    EXPECT_EQ(before["map"]["buttons"][0]["state"], "current");
    EXPECT_EQ(run.lines[1]["popups"], json::array({"StartGamePopup"}));
    EXPECT_EQ(run.lines[2]["screen"], "GameScreen");
    const json& after = run.lines[3];
    EXPECT_EQ(after["screen"], "LevelScreen");
    EXPECT_FALSE(after.contains("cells"));
    EXPECT_EQ(after["map"]["avatar"], 2);
    EXPECT_EQ(after["map"]["buttons"][0]["state"], "played");
    EXPECT_GE(after["map"]["buttons"][0]["stars"], 1);
    EXPECT_EQ(after["map"]["buttons"][1]["state"], "current");
    EXPECT_EQ(after["prefs"]["next_level"], 2);
    EXPECT_EQ(after["prefs"]["last_selected_level"], 1);
}

TEST(SimApp, ThePointerPressesAtReferenceCanvasPoints) {
    // The play button's centre on the canvas, then a miss beside the buttons.
    const AppOutput run =
        App("pointer down 0 -470\n"
            "pointer up 0 -470\n"
            "wait 0.2\n"
            "screen\n"
            "pointer down 600 0\n"
            "pointer up 600 0\n"
            "wait 0.5\n"
            "screen\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.lines[0]["screen"], "MainScreen");
    EXPECT_EQ(run.lines[1]["screen"], "MainScreen");
}

TEST(SimApp, ProblemsAreReportedWithTheirLine) {
    struct Case {
        const char* script;
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"press MainScreen map\n", {}, 1, "<stdin>:1: press MainScreen map: no such button there"},
        {"press HomeScreen nothing\n", {}, 1, "current screen: HomeScreen"},
        {"swipe 0,0 1,0\n",
         {},
         1,
         "needs the level, but the game screen has been left for "
         "HomeScreen"},
        {"pointer sideways 1 2\n", {}, 1, "'pointer' takes down, move or up"},
        {"pointer down x 2\n", {}, 1, "'x' is not a number"},
        {"", {"--level", "3"}, 2, "--level is not an option of 'app'"},
        {"", {"--levels", "/no/such/folder"}, 1, "/no/such/folder: no such folder (--levels)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const AppOutput run = App(c.script, c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(SimApp, HelpListsEveryScreensButtons) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(AppCommand({"--help"}, in, out, err), 0);
    const std::string help = out.str();
    for (const char* row : {"HomeScreen", "play settings facebook", "MainScreen", "map",
                            "LevelScreen", "level/<n>", "GameScreen", "StartGamePopup",
                            "HomeSettingsPopup", "pointer down|move|up X Y", "screen"}) {
        EXPECT_NE(help.find(row), std::string::npos) << row;
    }
}

}  // namespace
}  // namespace cf::sim
