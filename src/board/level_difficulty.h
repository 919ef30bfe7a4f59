#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "board/json_record.h"

// How hard each level measured with the bot: assets/levels/difficulty.json, written by
// `crumbfold-sim bot ... --difficulty`. The hardest levels carry a mark on the map and in the
// start popup. A level the file does not list carries none.
namespace cf::board {

enum class DifficultyMark { None, Hard, SuperHard };

// "", "Hard", "Super hard"
std::string_view MarkText(DifficultyMark mark);

struct LevelWinRate {
    int Level = 0;
    float WinRate = 0.0f;  // won plays / plays, 0..1
};

struct LevelDifficulty {
    int Plays = 0;  // bot plays behind each rate
    // A level won at most this often is "Hard", at most SuperHardAtOrBelow "Super hard".
    float HardAtOrBelow = 0.0f;
    float SuperHardAtOrBelow = 0.0f;
    std::vector<LevelWinRate> Levels;  // by level, each level once

    DifficultyMark MarkOf(int level) const;
};

template <>
struct JsonRecord<LevelWinRate> {
    static constexpr std::string_view kName = "LevelWinRate";
    static constexpr auto Fields() {
        return std::tuple{Field("Level", &LevelWinRate::Level, Presence::Required),
                          Field("WinRate", &LevelWinRate::WinRate, Presence::Required)};
    }
    static void Check(const LevelWinRate& entry, const JsonCursor& at);
};

// Plays at least 1, both cut-offs in [0, 1] with SuperHardAtOrBelow not above HardAtOrBelow,
// levels in increasing order without repeats.
template <>
struct JsonRecord<LevelDifficulty> {
    static constexpr std::string_view kName = "LevelDifficulty";
    static constexpr auto Fields() {
        constexpr Presence kRequired = Presence::Required;
        return std::tuple{
            Field("Plays", &LevelDifficulty::Plays, kRequired),
            Field("HardAtOrBelow", &LevelDifficulty::HardAtOrBelow, kRequired),
            Field("SuperHardAtOrBelow", &LevelDifficulty::SuperHardAtOrBelow, kRequired),
            Field("Levels", &LevelDifficulty::Levels, kRequired),
        };
    }
    static void Check(const LevelDifficulty& table, const JsonCursor& at);
};

// The hardest `markedShare` of the levels (at least one when any is listed) become "Hard", the
// hardest `superHardShare` "Super hard"; levels tied across the cut are left unmarked, so the
// share is not exceeded. A level never lost is never marked.
LevelDifficulty MeasuredDifficulty(std::map<int, float> winRates, int plays,
                                   float markedShare = 0.10f, float superHardShare = 0.03f);

std::string DifficultyJsonText(const LevelDifficulty& table);
// Throws DataError naming `file`.
LevelDifficulty ReadLevelDifficulty(const std::filesystem::path& path, const std::string& file);

// <asset root>/levels/difficulty.json
std::filesystem::path DifficultyFilePath();
// The shipped table, read on the first call and kept for the process; null (logged once) when it
// is missing or damaged.
std::shared_ptr<const LevelDifficulty> LoadShippedDifficulty();

}  // namespace cf::board
