#include "app/sim/run_command.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/temp_dir.h"

namespace cf::sim {
namespace {

const std::string kData = CRUMBFOLD_TEST_DATA;
const std::string kChainLevel = kData + "/systems/chain_4x4.json";

// The outcome of one run. dumps holds the lines of out after parsing, while out keeps the raw text
// for checks on exact bytes.
struct SimResult {
    int status = 0;
    std::vector<nlohmann::json> dumps;
    std::string out;
    std::string err;
};

// The script becomes the command's input stream, and the tests that play one also pass "--script",
// "-". A line of output that is not JSON makes the parser throw, which fails the calling test.
SimResult Sim(std::vector<std::string> args, const std::string& script = "") {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    SimResult run;
    run.status = RunCommand(args, in, out, err);
    run.out = out.str();
    run.err = err.str();
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        run.dumps.push_back(nlohmann::json::parse(line));
    }
    return run;
}

TEST(SimRun, SwipeDestroysTheChainListsItsEventsAndSettlesIntoARefilledBoard) {
    const std::string script =
        "swipe 0,3 1,3 2,3\n"
        "dump\n"
        "settle\n";
    const SimResult run =
        Sim({"run", "--level", kChainLevel, "--seed", "7", "--script", "-"}, script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u) << run.out;
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the output begins with this text. The raw text is compared because the order of the keys is
    // lost once the line is parsed.
    EXPECT_EQ(
        run.out.rfind(
            R"({"level":501,"width":4,"height":4,"moves":12,"flags":{"inputLocked":true,)", 0),
        0u)
        << run.out;

    // This dump is taken before settle, so the gaps are still open. Cells count along the rows:
    // 0,3 is 3 * 4 + 0 = 12, and the swipe goes on to 13 and 14. Cell 15, next to the chain, must
    // keep its tile.
    const nlohmann::json& released = run.dumps[0];
    for (int cell : {12, 13, 14}) {
        EXPECT_EQ(released["cells"][cell]["piece"], "empty") << cell;
        EXPECT_TRUE(released["cells"][cell]["color"].is_null());
    }
    EXPECT_EQ(released["cells"][15]["color"], "Color4");
    ASSERT_EQ(released["events"].size(), 3u);
    EXPECT_EQ(released["events"][0],
              nlohmann::json::parse(R"({"event":"TileDestroyedEvent","type":"Color1",)"
                                    R"("special":false,"position":12})"));
    EXPECT_EQ(released["events"][2]["position"], 14);

    // The move is counted by the time the board has settled, so 12 becomes 11. The three events
    // were reported in the first dump and must not come back here.
    const nlohmann::json& settled = run.dumps[1];
    EXPECT_EQ(settled["moves"], 11);
    EXPECT_EQ(settled["flags"]["inputLocked"], false);
    EXPECT_TRUE(settled["events"].empty());
    for (const auto& cell : settled["cells"]) {
        EXPECT_EQ(cell["piece"], "tile") << cell;
    }

    // The same seed and script must give the same bytes, including the colors of the tiles that
    // refill the board.
    const SimResult again =
        Sim({"run", "--level", kChainLevel, "--seed", "7", "--script", "-"}, script);
    EXPECT_EQ(again.out, run.out);
}

TEST(SimRun, CellsNameTheirPiecesCountersAndCovers) {
    const SimResult run = Sim({"run", "--level", kData + "/levels/7.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 1u);
    const nlohmann::json& cells = run.dumps[0]["cells"];
    // Compares just the keys named in the wanted object, so a cell may carry others without
    // failing. A null in the wanted JSON is a real expectation: the hole in cell 4 must report its
    // color as null.
    auto expect = [&](int cell, const char* json) {
        nlohmann::json wanted = nlohmann::json::parse(json);
        for (const auto& [key, value] : wanted.items()) {
            EXPECT_EQ(cells[cell][key], value) << "cell " << cell << " " << key;
        }
    };
    expect(2, R"({"piece":"blocker","blocker":"Waffle","level":3,"color":null})");
    expect(3, R"({"piece":"collectible","collectible":"Egg","blocker":null})");
    expect(4, R"({"piece":"hole","color":null,"level":null})");
    expect(5, R"({"piece":"empty"})");
    expect(7, R"({"piece":"tile","color":"Color5","slot":"Ice","slotLevel":2})");
    expect(9, R"({"piece":"timebomb","color":"Color4","level":5,"slot":"Jelly"})");
    expect(10, R"({"piece":"basket","color":"Color3","level":4,"boosters":[],"pending":false})");
    expect(12, R"({"slot":"Root","unmovable":false})");
}

TEST(SimRun, PreferencesGoToTheDataDirBeforeTheLevelStarts) {
    cf::testing::TempDir dir;
    const SimResult run = Sim({"run", "--level", kChainLevel, "--data-dir", dir.Path().string(),
                               "--pref", "tut_firstGame=1", "--pref", "music_enabled=0"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The file is read after the run has returned, while dir still exists. num_available_colors
    // was not given as an option, so finding it shows that the run stores values of its own beside
    // those from --pref.
    std::ifstream file(dir.Path() / "prefs.json");
    std::stringstream stored;
    stored << file.rdbuf();
    EXPECT_NE(stored.str().find("tut_firstGame"), std::string::npos) << stored.str();
    EXPECT_NE(stored.str().find("num_available_colors"), std::string::npos) << stored.str();
}

TEST(SimRun, DevPanelOperationsChangeWhatTheDumpShowsOfPrefsAndDatabase) {
    cf::testing::TempDir dir;
    const std::string script =
        "devpanel SetCoin 750\n"
        "devpanel SetCoin 7x\n"
        "devpanel SetElements\n"
        "dump\n"
        "devpanel DeleteAllPreferences\n"
        "dump\n";
    const SimResult run = Sim({"run", "--level", kChainLevel, "--data-dir", dir.Path().string(),
                               "--pref", "tut_firstGame=1", "--script", "-"},
                              script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.dumps.size(), 2u);  // the run ends with a dump of its own
    EXPECT_EQ(run.dumps[0]["prefs"]["num_coins"], 750);
    const nlohmann::json& elements = run.dumps[0]["db"]["CakeElementCollect"];
    ASSERT_EQ(elements.size(), 8u);
    for (const nlohmann::json& row : elements) {
        EXPECT_EQ(row["Amount"], 99) << row;
    }
    EXPECT_EQ(run.dumps[0]["db"]["CakeShop"].size(), 3u);
    EXPECT_FALSE(run.dumps[1]["prefs"].contains("num_coins"));
    EXPECT_EQ(run.dumps[1]["db"]["CakeElementCollect"][0]["Amount"], 0);

    const SimResult bad =
        Sim({"run", "--level", kChainLevel, "--script", "-"}, "devpanel SetGold 5\n");
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.err.find("no panel operation 'SetGold'"), std::string::npos) << bad.err;
}

TEST(SimRun, BadInputsExitNonZeroNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string script;
        int status;
        std::string message;
    };
    const std::string script = "--script";
    // Status 2 stands for a faulty command line, and status 1 for arguments that are well formed
    // but lead to a level, configuration or script that cannot be used. Each message is matched as
    // a part of the error text, so the cases need not spell out full paths.
    const Case cases[] = {
        {{}, "", 2, "usage: crumbfold-sim run"},
        {{"walk"}, "", 2, "unknown command 'walk'"},
        {{"run"}, "", 2, "--level is required"},
        {{"run", "--level"}, "", 2, "--level needs a value"},
        {{"run", "--level", "0"}, "", 2, "--level 0 is not a level number"},
        {{"run", "--level", kChainLevel, "--frobnicate"}, "", 2, "unknown option '--frobnicate'"},
        {{"run", "--level", kChainLevel, "--pref", "tut_firstGame"},
         "",
         2,
         "--pref tut_firstGame is not key=int"},
        {{"run", "--level", kChainLevel, "--seed", "-3"}, "", 2, "--seed -3 is not"},
        {{"run", "--level", kData + "/levels/bad/food_cell.json"}, "", 1, "food_cell.json: Tiles"},
        {{"run", "--level", "4999"}, "", 1, "4999.json: no such level"},
        {{"run", "--level", kChainLevel, "--config", kChainLevel}, "", 1, "chain_4x4.json: "},
        {{"run", "--level", kChainLevel, script, kData + "/missing.txt"},
         "",
         1,
         "missing.txt: cannot be read"},
        {{"run", "--level", kChainLevel, script, "-"},
         "dump\nswipe 0,3\n",
         1,
         "<stdin>:2: 'swipe' needs at least two cells"},
        {{"run", "--level", kChainLevel, script, "-"},
         "tap 4,0\n",
         1,
         "<stdin>:1: cell 4,0 is off the 4 x 4 board"},
        {{"run", "--level", kChainLevel, script, "-"},
         "powerup FiveMove\n",
         1,
         "<stdin>:1: 'FiveMove' is not a powerup aimed on the board"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) {
            line += arg + " ";
        }
        // Names the arguments and the script in a failure message, since the cases share the same
        // assertions.
        SCOPED_TRACE(line + "| " + c.script);
        const SimResult run = Sim(c.args, c.script);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.dumps.empty()) << run.out;
    }
}

TEST(SimRun, TheProgramIsTheRunner) {
    // Error output is joined to the pipe, so the prefix check below also fails when the program
    // prints a warning ahead of its JSON.
    const std::string command =
        std::string(CRUMBFOLD_SIM_PATH) + " run --level " + kChainLevel + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    // fgets hands over at most 4095 characters at a time, so a long JSON line arrives in pieces
    // and is put together again here. Reading to the end also lets the program finish writing
    // before the pipe is closed.
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    // pclose waits for the program and returns its wait status, which is 0 only for a normal exit
    // with code 0.
    EXPECT_EQ(pclose(pipe), 0) << output;
    EXPECT_EQ(output.rfind(R"({"level":501,)", 0), 0u) << output;
}

}  // namespace
}  // namespace cf::sim
