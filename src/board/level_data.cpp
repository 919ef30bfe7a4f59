/*
 * Reads level JSON into LevelData, applies the rules that go beyond a single field's type, and
 * words a goal as text. Each tile's Check runs while the Tiles list is being read, so it comes
 * before the level's own Check. Failures are thrown at once, so only the first broken rule is
 * reported.
 */
#include "board/level_data.h"

#include <cstdint>

namespace cf::board {
namespace {

// "{0}" marks where ToString puts the amount. The final return covers a value outside the listed
// enumerators.
std::string_view GoalTemplate(GoalType type) {
    switch (type) {
        case GoalType::CollectTiles:
            return "Collect {0} tiles";
        case GoalType::CollectRandomTiles:
            return "Collect {0} random tiles";
        case GoalType::CollectSlots:
            return "Collect {0} slots";
        case GoalType::CollectBlockers:
            return "Collect {0} blockers";
        case GoalType::CollectCollectibles:
            return "Collect {0} collectibles";
        case GoalType::CollectFood:
            return "";
        case GoalType::CollectBasket:
            return "Collect {0} baskets";
        case GoalType::CollectTimeBomb:
            return "Collect {0} timebombs";
        case GoalType::CollectButterfly:
            return "Collect {0} butterflies";
    }
    return "";
}

void RequirePositive(const JsonCursor& at, std::string_view key, int value) {
    if (value < 1) {
        at.Key(key).Fail("is " + std::to_string(value) + ", must be at least 1");
    }
}

}  // namespace

std::string LevelGoalData::ToString() const {
    std::string text(GoalTemplate(Type));
    if (const auto slot = text.find("{0}"); slot != std::string::npos) {
        // 3 is the length of "{0}". An empty template has no slot and stays empty.
        text.replace(slot, 3, std::to_string(Amount));
    }
    return text;
}

void JsonRecord<LevelTileData>::Check(const LevelTileData& tile, const JsonCursor& at) {
    if (tile.TileType == TileType::Food) {
        at.Key("TileType").Fail("is 5 (Food), a reserved type that has no piece");
    }
}

void JsonRecord<LevelData>::Check(const LevelData& level, const JsonCursor& at) {
    RequirePositive(at, "Number", level.Number);
    RequirePositive(at, "Width", level.Width);
    RequirePositive(at, "Height", level.Height);
    // Multiplied in 64 bits because two valid ints can overflow a 32-bit product: 65536 × 65536
    // gives 4294967296 here. Both sides are already known to be at least 1, so the count is
    // positive.
    const std::int64_t cells = std::int64_t{level.Width} * level.Height;
    if (static_cast<std::int64_t>(level.Tiles.size()) != cells) {
        at.Key("Tiles").Fail("has " + std::to_string(level.Tiles.size()) +
                             " entries, Width × Height is " + std::to_string(cells));
    }
    if (level.AvailableColors.empty()) {
        at.Key("AvailableColors").Fail("is empty; tiles need at least one colour");
    }
}

LevelData ReadLevelText(std::string_view text, const std::string& file) {
    return ReadRecord<LevelData>(ParseJsonText(text, file), file);
}

LevelData ReadLevelFile(const std::filesystem::path& path, const std::string& file) {
    return ReadRecord<LevelData>(ParseJsonFile(path, file), file);
}

}  // namespace cf::board
