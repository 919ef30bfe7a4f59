#include "board/level_difficulty.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "board/asset_root.h"
#include "platform/log/log.h"

namespace cf::board {

namespace {

// Four decimals: what a designer reads, and a float reads back the same.
double Rounded(float value) {
    return std::round(static_cast<double>(value) * 1e4) / 1e4;
}

}  // namespace

std::string_view MarkText(DifficultyMark mark) {
    switch (mark) {
        case DifficultyMark::Hard:
            return "Hard";
        case DifficultyMark::SuperHard:
            return "Super hard";
        case DifficultyMark::None:
            break;
    }
    return "";
}

DifficultyMark LevelDifficulty::MarkOf(int level) const {
    const auto it = std::lower_bound(
        Levels.begin(), Levels.end(), level,
        [](const LevelWinRate& entry, int wanted) { return entry.Level < wanted; });
    if (it == Levels.end() || it->Level != level || it->WinRate >= 1.0f) {
        return DifficultyMark::None;
    }
    if (it->WinRate <= SuperHardAtOrBelow) {
        return DifficultyMark::SuperHard;
    }
    return it->WinRate <= HardAtOrBelow ? DifficultyMark::Hard : DifficultyMark::None;
}

void JsonRecord<LevelWinRate>::Check(const LevelWinRate& entry, const JsonCursor& at) {
    if (entry.Level < 1) {
        at.Key("Level").Fail("is " + std::to_string(entry.Level) + ", levels start at 1");
    }
    if (!(entry.WinRate >= 0.0f && entry.WinRate <= 1.0f)) {
        at.Key("WinRate").Fail("is " + std::to_string(entry.WinRate) + ", must be in [0, 1]");
    }
}

void JsonRecord<LevelDifficulty>::Check(const LevelDifficulty& table, const JsonCursor& at) {
    if (table.Plays < 1) {
        at.Key("Plays").Fail("is " + std::to_string(table.Plays) + ", must be at least 1");
    }
    for (const auto& [key, value] : {std::pair{"HardAtOrBelow", table.HardAtOrBelow},
                                     std::pair{"SuperHardAtOrBelow", table.SuperHardAtOrBelow}}) {
        if (!(value >= 0.0f && value <= 1.0f)) {
            at.Key(key).Fail("is " + std::to_string(value) + ", must be in [0, 1]");
        }
    }
    if (table.SuperHardAtOrBelow > table.HardAtOrBelow) {
        at.Key("SuperHardAtOrBelow").Fail("is above HardAtOrBelow");
    }
    for (std::size_t i = 1; i < table.Levels.size(); ++i) {
        if (table.Levels[i].Level <= table.Levels[i - 1].Level) {
            at.Key("Levels").Index(i).Key("Level").Fail(
                "is " + std::to_string(table.Levels[i].Level) + " after level " +
                std::to_string(table.Levels[i - 1].Level) + "; levels go up, each once");
        }
    }
}

LevelDifficulty MeasuredDifficulty(std::map<int, float> winRates, int plays, float markedShare,
                                   float superHardShare) {
    LevelDifficulty table;
    table.Plays = plays;
    for (const auto& [level, rate] : winRates) {
        table.Levels.push_back({level, std::clamp(rate, 0.0f, 1.0f)});
    }
    std::vector<float> rates;
    for (const LevelWinRate& entry : table.Levels) {
        rates.push_back(entry.WinRate);
    }
    std::sort(rates.begin(), rates.end());
    // The highest rate that marks no more than the share: a tie across the boundary leaves the
    // whole tie unmarked, unless everything is tied.
    const auto cutOff = [&rates](float share) {
        if (rates.empty()) {
            return 0.0f;
        }
        const auto wanted = static_cast<std::size_t>(
            std::max(1.0f, std::round(share * static_cast<float>(rates.size()))));
        std::size_t count = std::min(wanted, rates.size());
        while (count < rates.size() && count > 0 && rates[count] == rates[count - 1]) {
            --count;
        }
        const float rate = rates[(count > 0 ? count : std::min(wanted, rates.size())) - 1];
        // Never lost: not hard, however many levels are like it.
        return std::min(rate, std::nextafter(1.0f, 0.0f));
    };
    table.HardAtOrBelow = cutOff(markedShare);
    table.SuperHardAtOrBelow = std::min(cutOff(superHardShare), table.HardAtOrBelow);
    return table;
}

std::string DifficultyJsonText(const LevelDifficulty& table) {
    Json json;
    json["Plays"] = table.Plays;
    json["HardAtOrBelow"] = Rounded(table.HardAtOrBelow);
    json["SuperHardAtOrBelow"] = Rounded(table.SuperHardAtOrBelow);
    Json levels = Json::array();
    for (const LevelWinRate& entry : table.Levels) {
        levels.push_back(Json{{"Level", entry.Level}, {"WinRate", Rounded(entry.WinRate)}});
    }
    json["Levels"] = std::move(levels);
    return json.dump(1) + "\n";
}

LevelDifficulty ReadLevelDifficulty(const std::filesystem::path& path, const std::string& file) {
    return ReadRecord<LevelDifficulty>(ParseJsonFile(path, file), file);
}

std::filesystem::path DifficultyFilePath() {
    return AssetRoot() / "levels" / "difficulty.json";
}

std::shared_ptr<const LevelDifficulty> LoadShippedDifficulty() {
    // Every game assembly asks (the bot makes thousands): read and report once per process.
    static const std::shared_ptr<const LevelDifficulty> shipped =
        []() -> std::shared_ptr<const LevelDifficulty> {
        try {
            return std::make_shared<const LevelDifficulty>(
                ReadLevelDifficulty(DifficultyFilePath(), "levels/difficulty.json"));
        } catch (const DataError& error) {
            log::Error(std::string(error.what()) + "; levels carry no difficulty marks");
        }
        return nullptr;
    }();
    return shipped;
}

}  // namespace cf::board
