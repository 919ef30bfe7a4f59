#include "app/bot/bot_merge.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/bot/bot_command.h"

namespace cf::bot {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Levels 1-2 at 3 plays each, whole and in four shards (the last holding one pair).
class BotMerge : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Each test may run in a process of its own, at the same time as the others.
        root_ = fs::path(testing::TempDir()) / ("crumbfold_bot_merge_" + std::to_string(getpid()));
        fs::remove_all(root_);
        whole_ = Run("whole", {});
        for (int k = 1; k <= 4; ++k) {
            Run("shard" + std::to_string(k), {"--shard", std::to_string(k) + "/4"});
        }
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    static std::string Run(const std::string& name, std::vector<std::string> extra,
                           const std::string& seed = "5") {
        std::vector<std::string> args = {"--levels", "1-2", "--plays",  "3",
                                         "--seed",   seed,  "--report", (root_ / name).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(BotCommand(args, out, err), 0) << err.str();
        return out.str();
    }

    static std::vector<std::string> Shards(std::vector<int> indices) {
        std::vector<std::string> dirs;
        for (const int k : indices) {
            dirs.push_back((root_ / ("shard" + std::to_string(k))).string());
        }
        return dirs;
    }

    // The merge's exit code; its error text in `err`.
    static int Merge(std::vector<std::string> args, std::string& out, std::string& err) {
        std::ostringstream outStream;
        std::ostringstream errStream;
        const int code = BotMergeCommand(args, outStream, errStream);
        out = outStream.str();
        err = errStream.str();
        return code;
    }

    static inline fs::path root_;
    static inline std::string whole_;
};

TEST_F(BotMerge, MergedShardsEqualTheWholeRunByteForByte) {
    std::vector<std::string> args = {"--report", (root_ / "merged").string()};
    // Any order of the folders merges the same.
    for (const std::string& dir : Shards({3, 1, 4, 2})) {
        args.push_back(dir);
    }
    std::string out;
    std::string err;
    ASSERT_EQ(Merge(args, out, err), 0) << err;
    EXPECT_EQ(out, whole_);
    for (const char* file : {"levels.csv", "plays.csv", "win_rates.svg"}) {
        EXPECT_EQ(Read(root_ / "merged" / file), Read(root_ / "whole" / file)) << file;
    }
    EXPECT_FALSE(fs::exists(root_ / "whole" / "shard.txt"));
    EXPECT_EQ(Read(root_ / "shard2" / "shard.txt"),
              "shard 2/4\nlevels 1-2\nplays 3\nseed 5\npowerups no\nmoves level\nsearch 4000\n");
}

TEST_F(BotMerge, AnIncompleteOrMixedSetOfShardsIsRefused) {
    Run("other", {"--shard", "2/4"}, "6");
    fs::create_directories(root_ / "broken");
    for (const char* file : {"shard.txt", "levels.csv", "plays.csv"}) {
        fs::copy_file(root_ / "shard2" / file, root_ / "broken" / file);
    }
    {
        std::ofstream plays(root_ / "broken" / "plays.csv", std::ios::app);
        plays << "1,x,0,0,30,30,0,100,0,0\n";
    }
    const std::string other = (root_ / "other").string();
    const std::string broken = (root_ / "broken").string();
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {Shards({1, 2, 4}), "shard 3/4 is not among the folders given"},
        {Shards({1, 2, 3, 4, 2}), "shard 2 is also in"},
        {{Shards({1})[0], other, Shards({3})[0], Shards({4})[0]}, "is of another run"},
        {{Shards({1})[0], broken, Shards({3})[0], Shards({4})[0]}, "plays.csv:"},
        {{(root_ / "whole").string()}, "shard.txt: cannot be read"},
    };
    for (const auto& [args, named] : cases) {
        std::string out;
        std::string err;
        EXPECT_EQ(Merge(args, out, err), 1) << named;
        EXPECT_NE(err.find(named), std::string::npos) << err;
    }
    std::string out;
    std::string err;
    EXPECT_EQ(Merge({}, out, err), 2);
    EXPECT_NE(err.find("no shard folders given"), std::string::npos) << err;
}

TEST(BotShardOptions, BadSharesAreNamed) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--levels", "1", "--shard", "0/3", "--report", "r"}, "--shard 0/3"},
        {{"--levels", "1", "--shard", "4/3", "--report", "r"}, "--shard 4/3"},
        {{"--levels", "1", "--shard", "3", "--report", "r"}, "--shard 3"},
        {{"--levels", "1", "--shard", "1/2"}, "--shard needs --report"},
        {{"--levels", "1", "--shard", "1/2", "--report", "r", "--tune"}, "leave out --shard"},
    };
    for (const auto& [args, named] : cases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(BotCommand(args, out, err), 2);
        EXPECT_NE(err.str().find(named), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace cf::bot
