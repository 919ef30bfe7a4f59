#include "app/replay/replay_command.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/temp_dir.h"

namespace cf::replay {
namespace {

struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

CommandRun Replay(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = ReplayCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// Level 501 left alone for two seconds, then a frame with `lastLine`.
std::filesystem::path WriteIdleReplay(const std::filesystem::path& dir,
                                      const std::string& lastLine) {
    std::ifstream level(std::string(CRUMBFOLD_TEST_DATA) + "/systems/chain_4x4.json");
    const nlohmann::json levelFile = nlohmann::json::parse(level);
    nlohmann::json start = {{"format", "crumbfold-replay"},
                            {"version", 1},
                            {"level", 501},
                            {"levelFile", levelFile},
                            {"screen", {540, 960}},
                            {"clock", 638712000000000000},
                            {"utcOffset", 0},
                            {"random", {12345, 207}},
                            {"prefs", nlohmann::json::array({{"num_lives", "int", 5}})}};
    const std::filesystem::path path = dir / "idle.replay";
    std::ofstream out(path);
    out << start.dump() << '\n';
    for (int i = 0; i < 120; ++i) {
        out << R"({"dt":0.016666668})" << '\n';
    }
    out << lastLine << '\n';
    return path;
}

TEST(ReplayCommand, PrintsTheBoardAndChecksItAgainstTheWindows) {
    testing::TempDir dir;
    const std::filesystem::path path = WriteIdleReplay(dir.Path(), R"({"dt":0.5})");
    const CommandRun played = Replay({path.string()});
    ASSERT_EQ(played.code, 0) << played.err;
    const nlohmann::json board = nlohmann::json::parse(played.out);
    EXPECT_EQ(board["level"], 501);
    EXPECT_EQ(board["moves"], 12);
    EXPECT_EQ(board["cells"].size(), 16u);
    // The same replay plays the same board every time.
    EXPECT_EQ(Replay({path.string()}).out, played.out);

    std::ofstream(path.string() + ".final.json") << played.out;
    const CommandRun matching = Replay({path.string(), "--check"});
    EXPECT_EQ(matching.code, 0) << matching.err;
    EXPECT_NE(matching.err.find("121 frames played; the board matches"), std::string::npos);

    nlohmann::json other = board;
    other["moves"] = 11;
    other["score"] = 40;
    std::ofstream(path.string() + ".final.json") << other.dump() << '\n';
    const CommandRun differing = Replay({path.string(), "--check"});
    EXPECT_EQ(differing.code, 1);
    EXPECT_NE(differing.err.find("another board than the window: moves, score differ"),
              std::string::npos)
        << differing.err;
}

TEST(ReplayCommand, RefusesWhatItCannotFollow) {
    testing::TempDir dir;
    const std::string panel =
        WriteIdleReplay(dir.Path(), R"({"dt":0.016666668,"e":["panel"]})").string();
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{}, 2, "no replay file given"},
        {{"a.replay", "b.replay"}, 2, "unexpected argument \"b.replay\""},
        {{(dir.Path() / "missing.replay").string()}, 1, "missing.replay: cannot be read"},
        {{panel}, 1, panel + ":122: the testers' panel changed stored progress here"},
        {{panel, "--check"}, 1, "the testers' panel"},
    };
    for (const Case& c : cases) {
        const CommandRun run = Replay(c.args);
        EXPECT_EQ(run.code, c.code) << c.error;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace cf::replay
