#include "app/sim/run_options.h"

#include <limits>

#include "app/cli/command_support.h"

namespace cf::sim {
namespace {

using cli::ParseWhole;

bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

RunOptions ParseRunOptions(const std::vector<std::string>& args, bool levelRequired) {
    RunOptions options;
    bool haveLevel = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw UsageError(option + " needs a value");
            }
            return args[++i];
        };
        if (option == "--level" && !levelRequired) {
            throw UsageError(
                "--level is not an option of 'app': the game starts on its home screen");
        }
        if (option == "--level") {
            const std::string& level = value();
            if (AllDigits(level)) {
                int number = 0;
                if (!ParseWhole(level, number) || number < 1) {
                    throw UsageError("--level " + level + " is not a level number (1 or more)");
                }
                options.levelNumber = number;
                options.levelPath.clear();
            } else {
                options.levelNumber.reset();
                options.levelPath = level;
            }
            haveLevel = true;
        } else if (option == "--seed") {
            const std::string& seed = value();
            if (!ParseWhole(seed, options.seed)) {
                throw UsageError("--seed " + seed + " is not a non-negative integer");
            }
        } else if (option == "--config") {
            options.configPath = value();
        } else if (option == "--data-dir") {
            options.dataDir = value();
        } else if (option == "--pref") {
            const std::string& pref = value();
            const auto equals = pref.find('=');
            std::int32_t number = 0;
            if (equals == std::string::npos || equals == 0 ||
                !ParseWhole(pref.substr(equals + 1), number)) {
                throw UsageError("--pref " + pref + " is not key=int");
            }
            options.prefs.emplace_back(pref.substr(0, equals), number);
        } else if (option == "--levels") {
            options.levelsDir = value();
            if (options.levelsDir.empty()) {
                throw UsageError("--levels needs a folder");
            }
        } else if (option == "--script") {
            options.script = value();
            if (options.script.empty()) {
                throw UsageError("--script needs a file name or -");
            }
        } else if (option == "--backend" && !levelRequired) {
            options.backendUrl = value();
            if (options.backendUrl.empty()) {
                throw UsageError("--backend needs the server's address");
            }
        } else if (option == "--ads") {
            const std::string& outcome = value();
            const auto parsed = online::LocalAdOutcomeFromName(outcome);
            if (!parsed) {
                throw UsageError("--ads " + outcome +
                                 " is not an advert outcome (done, fail, skip, error, not-ready)");
            }
            options.ads = *parsed;
        } else {
            throw UsageError("unknown option '" + option + "'");
        }
    }
    if (!haveLevel && levelRequired) {
        throw UsageError("--level is required");
    }
    return options;
}

}  // namespace cf::sim
