#include "app/bot/bot_shard.h"

#include <fstream>

#include "app/cli/command_support.h"
#include "board/data_error.h"

namespace cf::bot {
namespace {

using cli::ParseWhole;

// "name value" with a whole number for a value.
bool ReadNumber(const std::string& line, const std::string& name, int& value) {
    return line.rfind(name + " ", 0) == 0 && ParseWhole(line.substr(name.size() + 1), value);
}

}  // namespace

bool InShard(const std::optional<BotShard>& shard, int pairIndex) {
    return !shard || pairIndex % shard->count == shard->index - 1;
}

std::vector<std::string> RunLines(const BotOptions& options) {
    return {
        "levels " + std::to_string(options.firstLevel) + "-" + std::to_string(options.lastLevel),
        "plays " + std::to_string(options.plays),
        "seed " + std::to_string(options.seed),
        std::string("powerups ") + (options.powerups ? "yes" : "no"),
        "moves " + (options.moves ? std::to_string(*options.moves) : std::string("level")),
        "search " + std::to_string(options.searchPaths),
    };
}

void WriteShardFile(std::ostream& out, const BotOptions& options) {
    const BotShard shard = options.shard.value_or(BotShard{});
    out << "shard " << shard.index << '/' << shard.count << '\n';
    for (const std::string& line : RunLines(options)) {
        out << line << '\n';
    }
}

ShardFile ReadShardFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw board::DataError(path.string(), "", "cannot be read (is this a shard's report?)");
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    ShardFile file;
    const std::size_t runLines = RunLines(BotOptions{}).size();
    if (lines.size() != runLines + 1) {
        throw board::DataError(
            path.string(), "",
            "has " + std::to_string(lines.size()) + " lines, not " + std::to_string(runLines + 1));
    }
    const std::string& first = lines.front();
    const auto slash = first.find('/');
    if (first.rfind("shard ", 0) != 0 || slash == std::string::npos ||
        !ParseWhole(first.substr(6, slash - 6), file.shard.index) ||
        !ParseWhole(first.substr(slash + 1), file.shard.count) || file.shard.index < 1 ||
        file.shard.index > file.shard.count) {
        throw board::DataError(path.string(), "shard", "'" + first + "' is not 'shard k/n'");
    }
    file.run.assign(lines.begin() + 1, lines.end());
    const std::string& levels = file.run[0];
    const auto dash = levels.find('-');
    if (levels.rfind("levels ", 0) != 0 || dash == std::string::npos ||
        !ParseWhole(levels.substr(7, dash - 7), file.firstLevel) ||
        !ParseWhole(levels.substr(dash + 1), file.lastLevel) || file.lastLevel < file.firstLevel) {
        throw board::DataError(path.string(), "levels", "'" + levels + "' is not 'levels a-b'");
    }
    if (!ReadNumber(file.run[1], "plays", file.plays) || file.plays < 1) {
        throw board::DataError(path.string(), "plays", "'" + file.run[1] + "' is not 'plays n'");
    }
    return file;
}

}  // namespace cf::bot
