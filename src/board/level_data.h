#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "board/enums.h"
#include "board/json_record.h"

namespace cf::board {

// One cell. Fields that do not apply to the cell's TileType are ignored by the game.
struct LevelTileData {
    board::TileType TileType = board::TileType::Color;
    board::ColorTileType ColorTileType = board::ColorTileType::Color1;
    board::RandomColorTileType RandomColorTileType = board::RandomColorTileType::RandomColor1;
    board::BlockerType BlockerType = board::BlockerType::None;
    board::CollectibleType CollectibleType = board::CollectibleType::None;
    // Normal means no cover object.
    board::SlotType SlotType = board::SlotType::Normal;
    // Hits left of a Basket or TimeBomb, layers of a Waffle, thickness of Ice; 0 elsewhere.
    int Level = 0;

    friend bool operator==(const LevelTileData&, const LevelTileData&) = default;
};

struct LevelGoalData {
    GoalType Type = GoalType::CollectTiles;
    board::ColorTileType ColorTileType = board::ColorTileType::Color1;
    board::RandomColorTileType RandomColorTileType = board::RandomColorTileType::RandomColor1;
    board::SlotType SlotType = board::SlotType::Normal;
    board::BlockerType BlockerType = board::BlockerType::None;
    board::CollectibleType CollectibleType = board::CollectibleType::None;
    int Amount = 0;
    // Authored; nothing reads it.
    int Position = 0;
    // Run-time counter of pieces the refill may still create for this goal. It is changed on the
    // shared record during play and recomputed from Amount when the goals are set up or restarted.
    int Total = 0;

    // "Collect 12 tiles" and the like; empty for CollectFood.
    std::string ToString() const;

    friend bool operator==(const LevelGoalData&, const LevelGoalData&) = default;
};

struct LevelData {
    int Number = 0;
    int Width = 0;
    int Height = 0;
    int Moves = 0;
    int Star1Score = 0;
    int Star2Score = 0;
    int Star3Score = 0;
    int RewardCoins = 0;
    bool IsHammerAvailable = false;
    bool IsRollingPinAvailable = false;
    bool IsMagicWandAvailable = false;
    bool EndGameAward = false;
    // Width × Height cells, row by row from the top: cell (x, y) is Tiles[x + y × Width].
    std::vector<LevelTileData> Tiles;
    std::vector<LevelGoalData> Goals;
    // Random and refill tiles are drawn only from these.
    std::vector<ColorTileType> AvailableColors;

    friend bool operator==(const LevelData&, const LevelData&) = default;
};

// What the reader accepts for each number (docs/data-ranges.md lists them all). The bounds are
// wide enough for any level a designer would make and small enough that moves, scores, counters
// and goal amounts never overflow an int however the game adds or counts them down.
inline constexpr Bounds kLevelNumberBounds{0, 9999};
inline constexpr Bounds kBoardSideBounds{0, 32};
inline constexpr Bounds kMovesBounds{0, 999};
inline constexpr Bounds kStarScoreBounds{0, 100'000'000};
inline constexpr Bounds kRewardCoinsBounds{0, 1'000'000};
// Hits of a basket or time bomb, layers of a waffle or an ice cover.
inline constexpr Bounds kCounterBounds{0, 99};
inline constexpr Bounds kGoalAmountBounds{0, 9999};

// Cell and goal fields that are absent read as 0. A Food cell is rejected.
template <>
struct JsonRecord<LevelTileData> {
    static constexpr std::string_view kName = "LevelTileData";
    static constexpr auto Fields() {
        return std::tuple{
            Field("TileType", &LevelTileData::TileType),
            Field("ColorTileType", &LevelTileData::ColorTileType),
            Field("RandomColorTileType", &LevelTileData::RandomColorTileType),
            Field("BlockerType", &LevelTileData::BlockerType),
            Field("CollectibleType", &LevelTileData::CollectibleType),
            Field("SlotType", &LevelTileData::SlotType),
            Field("Level", &LevelTileData::Level, kCounterBounds),
        };
    }
    static void Check(const LevelTileData& tile, const JsonCursor& at);
};

template <>
struct JsonRecord<LevelGoalData> {
    static constexpr std::string_view kName = "LevelGoalData";
    static constexpr auto Fields() {
        return std::tuple{
            Field("Type", &LevelGoalData::Type),
            Field("ColorTileType", &LevelGoalData::ColorTileType),
            Field("RandomColorTileType", &LevelGoalData::RandomColorTileType),
            Field("SlotType", &LevelGoalData::SlotType),
            Field("BlockerType", &LevelGoalData::BlockerType),
            Field("CollectibleType", &LevelGoalData::CollectibleType),
            Field("Amount", &LevelGoalData::Amount, kGoalAmountBounds),
            Field("Position", &LevelGoalData::Position, kGoalAmountBounds),
            Field("Total", &LevelGoalData::Total, kGoalAmountBounds),
        };
    }
};

// Top level: the fields that define the board and its play (Number, Width, Height, Moves, the star
// scores, Tiles, Goals, AvailableColors) are required, since a zero there is never what a designer
// meant; RewardCoins and the four switches read as 0 / false when absent. Number, Width and Height
// must be at least 1, Tiles must hold Width × Height cells and AvailableColors at least one colour.
template <>
struct JsonRecord<LevelData> {
    static constexpr std::string_view kName = "LevelData";
    static constexpr auto Fields() {
        constexpr Presence kRequired = Presence::Required;
        return std::tuple{
            Field("Number", &LevelData::Number, kRequired, kLevelNumberBounds),
            Field("Width", &LevelData::Width, kRequired, kBoardSideBounds),
            Field("Height", &LevelData::Height, kRequired, kBoardSideBounds),
            Field("Moves", &LevelData::Moves, kRequired, kMovesBounds),
            Field("Star1Score", &LevelData::Star1Score, kRequired, kStarScoreBounds),
            Field("Star2Score", &LevelData::Star2Score, kRequired, kStarScoreBounds),
            Field("Star3Score", &LevelData::Star3Score, kRequired, kStarScoreBounds),
            Field("RewardCoins", &LevelData::RewardCoins, kRewardCoinsBounds),
            Field("IsHammerAvailable", &LevelData::IsHammerAvailable),
            Field("IsRollingPinAvailable", &LevelData::IsRollingPinAvailable),
            Field("IsMagicWandAvailable", &LevelData::IsMagicWandAvailable),
            Field("EndGameAward", &LevelData::EndGameAward),
            Field("Tiles", &LevelData::Tiles, kRequired),
            Field("Goals", &LevelData::Goals, kRequired),
            Field("AvailableColors", &LevelData::AvailableColors, kRequired),
        };
    }
    static void Check(const LevelData& level, const JsonCursor& at);
};

// `file` names the source in errors ("levels/12.json"). Both throw DataError.
LevelData ReadLevelText(std::string_view text, const std::string& file);
LevelData ReadLevelFile(const std::filesystem::path& path, const std::string& file);

}  // namespace cf::board
