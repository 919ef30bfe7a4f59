#include "app/bot/bot_command.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

#include "app/bot/bot_options.h"
#include "app/bot/bot_play.h"
#include "app/bot/bot_report.h"
#include "app/bot/bot_run.h"
#include "app/bot/bot_shard.h"
#include "app/bot/level_tuning.h"
#include "app/bot/report_files.h"
#include "app/cli/command_support.h"
#include "board/data_error.h"
#include "board/file_utils.h"
#include "board/level_difficulty.h"
#include "platform/log/log.h"

namespace cf::bot {
namespace {

using cli::kBadData;
using cli::kBadUsage;
using cli::LogToStream;

// Closing before the test matters: buffered text may reach the disk only then. A failed open,
// write or flush leaves the stream in a failed state, so the single check covers all three.
void WriteFile(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write) {
    std::ofstream file(path);
    write(file);
    file.close();
    if (!file) {
        throw board::DataError(path.string(), "", "cannot be written");
    }
}

// The measured rates of this run over the file's earlier entries for other levels; a damaged
// file is logged and replaced.
void WriteDifficulty(const std::vector<LevelSummary>& summaries, int plays, std::ostream& out) {
    const std::filesystem::path path = board::DifficultyFilePath();
    std::map<int, float> rates;
    if (std::filesystem::exists(path)) {
        try {
            for (const board::LevelWinRate& entry :
                 board::ReadLevelDifficulty(path, path.string()).Levels) {
                rates[entry.Level] = entry.WinRate;
            }
        } catch (const board::DataError& error) {
            log::Error(std::string(error.what()) + "; writing a new file");
        }
    }
    for (const LevelSummary& summary : summaries) {
        rates[summary.level] = static_cast<float>(summary.winRate);
    }
    const board::LevelDifficulty table = board::MeasuredDifficulty(std::move(rates), plays);
    WriteFile(path, [&](std::ostream& file) { file << board::DifficultyJsonText(table); });
    out << "difficulty: " << path.string() << ": Hard at a win rate of at most "
        << table.HardAtOrBelow << ", Super hard at most " << table.SuperHardAtOrBelow << '\n';
}

}  // namespace

int BotCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    BotOptions options;
    try {
        options = ParseBotOptions(args);
    } catch (const BotUsageError& error) {
        err << "crumbfold-sim bot: " << error.what() << '\n' << kBotUsage;
        return kBadUsage;
    }
    LogToStream logging(err);
    board::FileUtils::Reset();
    try {
        const LevelSet levels = LoadLevelSet(options.firstLevel, options.lastLevel);
        PlayOptions play;
        play.seed = options.seed;
        play.usePowerups = options.powerups;
        play.moves = options.moves;
        play.search.maxPaths = options.searchPaths;
        play.trace = options.trace ? &out : nullptr;
        const auto levelOf = [&](int number) -> const board::LevelData& {
            return *levels.records.at(number);
        };
        std::vector<PlayResult> results;
        if (options.tune) {
            results = TuneLevels(levels, options, play, out);
        } else {
            results = PlayLevels(levels, options, play);
        }
        const std::vector<LevelSummary> summaries = Summarise(results, levelOf);
        for (const LevelSummary& summary : summaries) {
            out << DescribeLevel(summary) << '\n';
        }
        if (options.difficulty) {
            WriteDifficulty(summaries, options.plays, out);
        }
        if (!options.reportDir.empty()) {
            WriteReport(options.reportDir, summaries, results);
            if (options.shard) {
                WriteReportFile(options.reportDir / kShardFile,
                                [&](std::ostream& file) { WriteShardFile(file, options); });
            }
        }
    } catch (const board::DataError& error) {
        err << "crumbfold-sim bot: " << error.what() << '\n';
        return kBadData;
    } catch (const std::runtime_error& error) {
        err << "crumbfold-sim bot: " << error.what() << '\n';
        return kBadData;
    }
    return 0;
}

}  // namespace cf::bot
