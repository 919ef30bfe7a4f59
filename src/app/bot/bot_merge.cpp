#include "app/bot/bot_merge.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <utility>

#include "app/bot/bot_play.h"
#include "app/bot/bot_report.h"
#include "app/bot/bot_shard.h"
#include "app/bot/report_files.h"
#include "app/cli/command_support.h"
#include "board/data_error.h"
#include "board/level_data.h"

namespace cf::bot {
namespace {

using board::DataError;
using cli::kBadData;
using cli::kBadUsage;
using cli::ParseWhole;

class MergeUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MergeOptions {
    std::filesystem::path reportDir;
    std::vector<std::filesystem::path> shards;
};

MergeOptions ParseMergeOptions(const std::vector<std::string>& args) {
    MergeOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--report") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                throw MergeUsageError("--report needs a folder");
            }
            options.reportDir = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            throw MergeUsageError("unknown option '" + args[i] + "'");
        } else {
            options.shards.emplace_back(args[i]);
        }
    }
    if (options.shards.empty()) {
        throw MergeUsageError("no shard folders given");
    }
    return options;
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma = line.find(','); comma != std::string::npos;
         comma = line.find(',', start)) {
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

// A report file read back: its header must be the one its writer writes today.
class ReportRows {
public:
    ReportRows(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write)
        : path_(path.string()), in_(path) {
        std::ostringstream written;
        write(written);
        const std::string header = written.str().substr(0, written.str().find('\n'));
        std::string line;
        if (!in_) {
            throw DataError(path_, "", "cannot be read");
        }
        if (!std::getline(in_, line) || line != header) {
            throw DataError(path_, "", "does not start with the header '" + header + "'");
        }
        names_ = Split(header);
    }

    // False at the end of the file.
    bool Next() {
        std::string line;
        if (!std::getline(in_, line)) {
            return false;
        }
        ++lineNumber_;
        fields_ = Split(line);
        if (fields_.size() != names_.size()) {
            throw DataError(Where(), "",
                            "has " + std::to_string(fields_.size()) + " fields, not " +
                                std::to_string(names_.size()));
        }
        return true;
    }

    int Number(const std::string& name) const {
        const auto column = std::find(names_.begin(), names_.end(), name);
        const std::string& field = fields_[static_cast<std::size_t>(column - names_.begin())];
        int value = 0;
        if (!ParseWhole(field, value)) {
            throw DataError(Where(), name, "'" + field + "' is not a whole number");
        }
        return value;
    }

    std::string Where() const { return path_ + ":" + std::to_string(lineNumber_); }

private:
    std::string path_;
    std::ifstream in_;
    std::vector<std::string> names_;
    std::vector<std::string> fields_;
    int lineNumber_ = 1;
};

// What a level's summary takes from its record, the star scores, as a shard's levels.csv has them.
void ReadLevelRecords(const std::filesystem::path& path, std::map<int, board::LevelData>& records) {
    ReportRows rows(path, [](std::ostream& out) { WriteLevelsCsv(out, {}); });
    while (rows.Next()) {
        board::LevelData record;
        record.Number = rows.Number("level");
        record.Star1Score = rows.Number("star1_score");
        record.Star2Score = rows.Number("star2_score");
        record.Star3Score = rows.Number("star3_score");
        const auto [known, added] = records.try_emplace(record.Number, record);
        if (!added && (known->second.Star1Score != record.Star1Score ||
                       known->second.Star2Score != record.Star2Score ||
                       known->second.Star3Score != record.Star3Score)) {
            throw DataError(
                rows.Where(), "star scores",
                "of level " + std::to_string(record.Number) + " differ from another shard's");
        }
    }
}

void ReadPlays(const std::filesystem::path& path, std::vector<PlayResult>& plays) {
    ReportRows rows(path, [](std::ostream& out) { WritePlaysCsv(out, {}); });
    while (rows.Next()) {
        PlayResult play;
        play.level = rows.Number("level");
        play.play = rows.Number("play");
        play.won = rows.Number("won") != 0;
        play.stalled = rows.Number("stalled") != 0;
        play.moves = rows.Number("moves");
        play.movesUsed = rows.Number("moves_used");
        play.movesLeft = rows.Number("moves_left");
        play.score = rows.Number("score");
        play.stars = rows.Number("stars");
        play.powerupsUsed = rows.Number("powerups_used");
        plays.push_back(play);
    }
}

// Every shard of one run, each once.
std::vector<ShardFile> ReadShardFiles(const std::vector<std::filesystem::path>& dirs) {
    std::vector<ShardFile> files;
    std::map<int, std::filesystem::path> byIndex;
    for (const std::filesystem::path& dir : dirs) {
        const std::filesystem::path path = dir / kShardFile;
        ShardFile file = ReadShardFile(path);
        if (!files.empty() &&
            (file.run != files.front().run || file.shard.count != files.front().shard.count)) {
            throw DataError(path.string(), "",
                            "is of another run than " + (dirs.front() / kShardFile).string());
        }
        const auto [known, added] = byIndex.try_emplace(file.shard.index, dir);
        if (!added) {
            throw DataError(path.string(), "shard",
                            "shard " + std::to_string(file.shard.index) + " is also in " +
                                known->second.string());
        }
        files.push_back(std::move(file));
    }
    const int count = files.front().shard.count;
    for (int index = 1; index <= count; ++index) {
        if (!byIndex.contains(index)) {
            throw DataError(dirs.front().string(), "shard",
                            "shard " + std::to_string(index) + "/" + std::to_string(count) +
                                " is not among the folders given");
        }
    }
    return files;
}

// The plays in level then play order, each (level, play) of the run once.
void CheckPlays(const ShardFile& run, std::vector<PlayResult>& plays) {
    std::sort(plays.begin(), plays.end(), [](const PlayResult& a, const PlayResult& b) {
        return std::pair(a.level, a.play) < std::pair(b.level, b.play);
    });
    std::size_t at = 0;
    for (int level = run.firstLevel; level <= run.lastLevel; ++level) {
        for (int play = 0; play < run.plays; ++play, ++at) {
            const std::string pair =
                "level " + std::to_string(level) + " play " + std::to_string(play);
            if (at >= plays.size() || plays[at].level != level || plays[at].play != play) {
                throw DataError("plays.csv", "", pair + " is in no shard's");
            }
            if (at + 1 < plays.size() && plays[at + 1].level == level &&
                plays[at + 1].play == play) {
                throw DataError("plays.csv", "", pair + " is in more than one shard's");
            }
        }
    }
    if (at != plays.size()) {
        throw DataError("plays.csv", "",
                        "level " + std::to_string(plays[at].level) + " play " +
                            std::to_string(plays[at].play) + " is not of the run");
    }
}

}  // namespace

int BotMergeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    MergeOptions options;
    try {
        options = ParseMergeOptions(args);
    } catch (const MergeUsageError& error) {
        err << "crumbfold-sim bot-merge: " << error.what() << '\n' << kBotMergeUsage;
        return kBadUsage;
    }
    try {
        const std::vector<ShardFile> shards = ReadShardFiles(options.shards);
        std::vector<PlayResult> plays;
        std::map<int, board::LevelData> records;
        for (const std::filesystem::path& dir : options.shards) {
            ReadPlays(dir / "plays.csv", plays);
            ReadLevelRecords(dir / "levels.csv", records);
        }
        CheckPlays(shards.front(), plays);
        const auto levelOf = [&](int number) -> const board::LevelData& {
            const auto record = records.find(number);
            if (record == records.end()) {
                throw DataError(
                    "levels.csv", "",
                    "level " + std::to_string(number) + " has plays but no line in any shard");
            }
            return record->second;
        };
        const std::vector<LevelSummary> summaries = Summarise(plays, levelOf);
        for (const LevelSummary& summary : summaries) {
            out << DescribeLevel(summary) << '\n';
        }
        if (!options.reportDir.empty()) {
            WriteReport(options.reportDir, summaries, plays);
        }
    } catch (const std::runtime_error& error) {
        err << "crumbfold-sim bot-merge: " << error.what() << '\n';
        return kBadData;
    }
    return 0;
}

}  // namespace cf::bot
