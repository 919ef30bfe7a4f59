#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cf::bot {

inline constexpr const char* kBotMergeUsage =
    "usage: crumbfold-sim bot-merge [--report <dir>] <shard dir>...\n"
    "Joins the report folders of every shard of one `crumbfold-sim bot --shard k/n` run: prints\n"
    "the level lines and (with --report) writes levels.csv, plays.csv and win_rates.svg, as the\n"
    "run without --shard would.\n";

// `crumbfold-sim bot-merge`; `args` follows the command word. Returns the exit code.
int BotMergeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cf::bot
