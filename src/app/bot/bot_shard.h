#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/bot/bot_options.h"

namespace cf::bot {

// What a shard's report folder holds besides the report: which share it is, and of which run.
inline constexpr const char* kShardFile = "shard.txt";

// Pairs are dealt round the shards in level then play order, so every shard gets a like mix of
// cheap and dear levels.
bool InShard(const std::optional<BotShard>& shard, int pairIndex);

// The run's options that decide the plays; shards of one run write the same lines.
std::vector<std::string> RunLines(const BotOptions& options);
void WriteShardFile(std::ostream& out, const BotOptions& options);

struct ShardFile {
    BotShard shard;
    std::vector<std::string> run;  // as RunLines wrote them
    int firstLevel = 0;
    int lastLevel = 0;
    int plays = 0;
};

// Throws board::DataError naming the file and what is wrong with it.
ShardFile ReadShardFile(const std::filesystem::path& path);

}  // namespace cf::bot
