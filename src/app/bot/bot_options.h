#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cf::bot {

// The k-th of n shares of a run: every n-th (level, play) pair, starting from the k-th.
struct BotShard {
    int index = 1;  // k, from 1
    int count = 1;  // n
};

// The options of `crumbfold-sim bot`.
struct BotOptions {
    int firstLevel = 1;  // --levels 1-200, or one level
    int lastLevel = 1;
    int plays = 10;
    std::uint64_t seed = 1;
    int jobs = 1;
    bool powerups = false;
    std::filesystem::path reportDir;  // empty: print only
    std::optional<int> moves;         // --moves: every level starts with these moves instead
    bool tune = false;                // --tune: rewrite the levels' Moves and star scores
    int searchPaths = 4000;           // --search: chain paths walked per move
    bool trace = false;               // --trace: one line per move (with one job)
    bool difficulty = false;          // --difficulty: record the win rates for the map's marks
    std::optional<BotShard> shard;    // --shard k/n
};

class BotUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kBotUsage =
    "usage: crumbfold-sim bot --levels <a-b | n> [--plays <n>] [--seed <n>] [--jobs <n>]\n"
    "                         [--powerups] [--report <dir>] [--moves <n>] [--search <paths>]\n"
    "                         [--tune] [--trace] [--difficulty] [--shard <k/n>]\n"
    "Plays every level n times (10 unless given) with seeds drawn from --seed (1 unless given),\n"
    "on --jobs worker threads. --report writes levels.csv, plays.csv and win_rates.svg there.\n"
    "--moves replaces every level's moves; --tune sets each level's Moves and star scores from\n"
    "the plays and rewrites its file under the asset folder. --trace prints every move.\n"
    "--difficulty stores each level's win rate in levels/difficulty.json under the asset folder\n"
    "(levels not played keep their entry) and marks the hardest tenth \"Hard\" or \"Super "
    "hard\".\n"
    "--shard k/n plays the k-th of n shares of the (level, play) pairs, with the seeds of the\n"
    "whole run, into its --report folder; `crumbfold-sim bot-merge` joins the folders.\n";

// `args` follows the word "bot". Throws BotUsageError naming the option at fault.
BotOptions ParseBotOptions(const std::vector<std::string>& args);

}  // namespace cf::bot
