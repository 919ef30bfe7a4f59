#include "app/bot/bot_options.h"

#include "app/cli/command_support.h"

namespace cf::bot {
namespace {

using cli::ParseWhole;

int PositiveInt(const std::string& option, const std::string& text) {
    int value = 0;
    if (!ParseWhole(text, value) || value < 1) {
        throw BotUsageError(option + " " + text + " is not a whole number of 1 or more");
    }
    return value;
}

// Splits at the first dash: "5-12" gives 5 and 12, while "7" has no dash and serves as both ends.
// A range that runs backwards, such as "12-5", is refused.
void ParseLevels(const std::string& text, BotOptions& options) {
    const auto dash = text.find('-');
    const std::string first = text.substr(0, dash);
    const std::string last = dash == std::string::npos ? first : text.substr(dash + 1);
    if (!ParseWhole(first, options.firstLevel) || !ParseWhole(last, options.lastLevel) ||
        options.firstLevel < 1 || options.lastLevel < options.firstLevel) {
        throw BotUsageError("--levels " + text + " is not a level or a range like 1-200");
    }
}

BotShard ParseShard(const std::string& text) {
    const auto slash = text.find('/');
    BotShard shard;
    if (slash == std::string::npos || !ParseWhole(text.substr(0, slash), shard.index) ||
        !ParseWhole(text.substr(slash + 1), shard.count) || shard.index < 1 ||
        shard.index > shard.count) {
        throw BotUsageError("--shard " + text + " is not a share like 3/8 (k from 1 to n)");
    }
    return shard;
}

}  // namespace

BotOptions ParseBotOptions(const std::vector<std::string>& args) {
    BotOptions options;
    bool haveLevels = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw BotUsageError(option + " needs a value");
            }
            return args[++i];
        };
        if (option == "--levels" || option == "--level") {
            ParseLevels(value(), options);
            haveLevels = true;
        } else if (option == "--plays") {
            options.plays = PositiveInt(option, value());
        } else if (option == "--seed") {
            const std::string& seed = value();
            if (!ParseWhole(seed, options.seed)) {
                throw BotUsageError("--seed " + seed + " is not a non-negative integer");
            }
        } else if (option == "--jobs") {
            options.jobs = PositiveInt(option, value());
        } else if (option == "--powerups") {
            options.powerups = true;
        } else if (option == "--report") {
            options.reportDir = value();
            if (options.reportDir.empty()) {
                throw BotUsageError("--report needs a folder");
            }
        } else if (option == "--moves") {
            options.moves = PositiveInt(option, value());
        } else if (option == "--search") {
            options.searchPaths = PositiveInt(option, value());
        } else if (option == "--shard") {
            options.shard = ParseShard(value());
        } else if (option == "--trace") {
            options.trace = true;
        } else if (option == "--tune") {
            options.tune = true;
        } else if (option == "--difficulty") {
            options.difficulty = true;
        } else {
            throw BotUsageError("unknown option '" + option + "'");
        }
    }
    if (!haveLevels) {
        throw BotUsageError("--levels is required");
    }
    if (options.trace && options.jobs > 1) {
        throw BotUsageError("--trace plays in one process: leave out --jobs");
    }
    if (options.difficulty && (options.moves || options.powerups)) {
        throw BotUsageError(
            "--difficulty measures the levels as shipped: leave out --moves and "
            "--powerups");
    }
    if (options.tune && (options.moves || options.powerups)) {
        throw BotUsageError("--tune sets the moves itself and plays without powerups");
    }
    if (options.shard && options.tune) {
        throw BotUsageError("--tune needs every play of a level: leave out --shard");
    }
    if (options.shard && options.reportDir.empty()) {
        throw BotUsageError("--shard needs --report: bot-merge joins the shards' report folders");
    }
    return options;
}

}  // namespace cf::bot
