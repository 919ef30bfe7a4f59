#include "app/replay/replay_file.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/replay/replay_recorder.h"
#include "platform/temp_dir.h"

namespace cf::replay {
namespace {

ReplayStart SampleStart() {
    ReplayStart start;
    start.levelNumber = 4;
    start.levelJson = R"({"Number":4})";
    start.prefs = {{"coins", std::int32_t{-3}}, {"volume", 0.7f}, {"name", std::string("ö \"x\"")}};
    start.random = {.state = 0xfedcba9876543210ULL, .increment = 0x8000000000000001ULL};
    start.screen = {540, 960};
    start.clock = economy::LocalTime(economy::Ticks(638'712'000'123'456'789));
    start.utcOffset = std::chrono::seconds(-18000);
    return start;
}

std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(ReplayFile, WritesOnlyWhatChangedAndReadsBackEveryFrame) {
    testing::TempDir dir;
    const ReplayStart start = SampleStart();
    std::vector<ReplayFrame> frames(5);
    for (ReplayFrame& frame : frames) {
        frame.screen = start.screen;
    }
    frames[0].dt = 1.0f / 60.0f;
    frames[1].dt = 0.0337f;
    frames[1].pointer = {.wentDown = true, .held = true, .x = 10.25f, .y = 700.5f};
    frames[1].events = {AppEvent::Pause, AppEvent::Resume};
    // The same pointer record again is a second press where the first was.
    frames[2] = frames[1];
    frames[2].events = {AppEvent::Back};
    frames[3].dt = 2.0f;
    frames[3].pointer = {.wentUp = true, .x = 11.0f, .y = 690.0f, .wheel = -1.0f};
    frames[3].screen = {720, 1280};
    frames[3].clock = economy::Ticks(20'000'000);
    frames[4] = frames[3];
    frames[4].pointer = {.x = 11.0f, .y = 690.0f};
    frames[4].events = {AppEvent::Panel};

    const std::filesystem::path path = dir.Path() / "a.replay";
    ReplayWriter writer;
    ASSERT_TRUE(writer.Open(path, start));
    for (const ReplayFrame& frame : frames) {
        writer.Append(frame);
    }
    writer.Close();

    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], R"({"dt":0.01666666753590107})");
    EXPECT_EQ(lines[3], R"({"dt":0.03370000049471855,"e":["back"]})");

    const Replay read = ReadReplayFile(path);
    EXPECT_EQ(read.start.levelNumber, 4);
    EXPECT_EQ(read.start.levelJson, start.levelJson);
    ASSERT_EQ(read.start.prefs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read.start.prefs[i].key, start.prefs[i].key);
        EXPECT_EQ(read.start.prefs[i].value, start.prefs[i].value);
    }
    EXPECT_EQ(read.start.random, start.random);
    EXPECT_EQ(read.start.clock, start.clock);
    EXPECT_EQ(read.start.utcOffset, start.utcOffset);
    ASSERT_EQ(read.frames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        const ReplayFrame& a = read.frames[i];
        const ReplayFrame& b = frames[i];
        EXPECT_EQ(a.dt, b.dt);
        EXPECT_EQ(a.pointer.wentDown, b.pointer.wentDown);
        EXPECT_EQ(a.pointer.held, b.pointer.held);
        EXPECT_EQ(a.pointer.wentUp, b.pointer.wentUp);
        EXPECT_EQ(a.pointer.x, b.pointer.x);
        EXPECT_EQ(a.pointer.y, b.pointer.y);
        EXPECT_EQ(a.pointer.wheel, b.pointer.wheel);
        EXPECT_EQ(a.screen.width, b.screen.width);
        EXPECT_EQ(a.screen.height, b.screen.height);
        EXPECT_EQ(a.clock, b.clock);
        EXPECT_EQ(a.events, b.events);
    }
}

struct BadCase {
    const char* name;
    std::string text;
    std::string error;
};

const std::string kStart =
    R"({"format":"crumbfold-replay","version":1,"level":2,"levelFile":{"Number":2},)"
    R"("screen":[540,960],"clock":5,"utcOffset":0,"random":[1,3],"prefs":[["a","int",1]]})";

class ReplayFileErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(ReplayFileErrors, NameTheLineAndTheField) {
    std::istringstream in(GetParam().text);
    try {
        ReadReplay(in, "r.replay");
        ADD_FAILURE() << "read without error";
    } catch (const ReplayError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().error);
    }
}

std::string StartWith(const std::string& from, const std::string& to) {
    std::string text = kStart;
    text.replace(text.find(from), from.size(), to);
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayFileErrors,
    ::testing::Values(
        BadCase{"Empty", "", "r.replay:1: empty file: no start line"},
        BadCase{"NotJson", "{", "r.replay:1: not JSON"},
        BadCase{"OtherFormat", StartWith("crumbfold-replay", "x"),
                "r.replay:1: format: must be \"crumbfold-replay\""},
        BadCase{"NewerVersion", StartWith(R"("version":1)", R"("version":2)"),
                "r.replay:1: version: is 2; this build reads version 1"},
        BadCase{"UnknownField", StartWith(R"("level":2)", R"("level":2,"seed":4)"),
                "r.replay:1: seed: unknown field"},
        BadCase{"MissingLevel", StartWith(R"("levelFile":{"Number":2},)", ""),
                "r.replay:1: levelFile: missing"},
        BadCase{"EvenIncrement", StartWith("[1,3]", "[1,4]"),
                "r.replay:1: random: the increment must be odd"},
        BadCase{"PrefType", StartWith(R"(["a","int",1])", R"(["a","bool",1])"),
                "r.replay:1: prefs.a: unknown type \"bool\""},
        BadCase{"PrefTwice", StartWith(R"(["a","int",1])", R"(["a","int",1],["a","int",2])"),
                "r.replay:1: prefs.a: appears twice"},
        BadCase{"NoDt", kStart + "\n{\"dt\":0.01}\n{}", "r.replay:3: dt: missing"},
        BadCase{"ZeroDt", kStart + "\n{\"dt\":0}",
                "r.replay:2: dt: must be in (0, 10.000000] seconds"},
        BadCase{"ShortPointer", kStart + "\n{\"dt\":0.01,\"p\":[1,1,0,3]}",
                "r.replay:2: p: must be an array of 6"},
        BadCase{"PointerFlag", kStart + "\n{\"dt\":0.01,\"p\":[2,1,0,3,4,0]}",
                "r.replay:2: p: must be in [0, 1], not 2"},
        BadCase{"UnknownEvent", kStart + "\n{\"dt\":0.01,\"e\":[\"jump\"]}",
                "r.replay:2: e: unknown event \"jump\" (known: pause, resume, back, panel)"},
        BadCase{"BlankLine", kStart + "\n\n{\"dt\":0.01}", "r.replay:2: empty line"}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return param.param.name; });

TEST(ReplayRecorder, KeepsTheNewestReplaysWithTheirFinalStates) {
    testing::TempDir dir;
    const std::vector<std::string> old = {
        "20000101-000000-000-level1", "20000101-000001-000-level2", "20000101-000002-000-level3"};
    for (const std::string& name : old) {
        std::ofstream(dir.Path() / (name + ".replay")) << "x\n";
        std::ofstream(dir.Path() / (name + ".replay.final.json")) << "{}\n";
    }
    std::filesystem::path recorded;
    {
        ReplayRecorder recorder(dir.Path(), 2);
        recorder.Start(SampleStart());
        ASSERT_TRUE(recorder.IsRecording());
        recorded = recorder.LastReplay();
    }
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    const std::string newest = recorded.filename().string();
    EXPECT_EQ(left, (std::vector<std::string>{old[2] + ".replay", old[2] + ".replay.final.json",
                                              newest, newest + ".final.json"}));
    // Ended before its screen showed a board: nothing to compare.
    EXPECT_EQ(Lines(recorded.string() + ".final.json"), std::vector<std::string>{"{}"});
}

}  // namespace
}  // namespace cf::replay
