/*
 * Writes a level as JSON text by hand, without a JSON library. LevelJson prints the plain fields
 * one by one and builds each cell and goal with a temporary Entry, whose calls are chained and end
 * in Text. Only numbers, booleans and fixed keys are written, so nothing needs escaping. The order
 * of the calls is the order of the fields in the output.
 */
#include "level_json.h"

#include <sstream>

namespace cf::levelgen {
namespace {

// The files hold the raw enumerator values, so renumbering an enumeration changes the meaning of
// levels already written.
template <class E>
int Value(E value) {
    return static_cast<int>(value);
}

// One JSON object on one line: {"TileType": 1, "Level": 2}.
class Entry {
public:
    // Always written, so each entry says what it is.
    Entry& Key(const char* key, int value) {
        // The separator goes in front of every field but the first, so a skipped NonZero field
        // leaves no stray comma. Keys are not escaped and must be plain names.
        text_ +=
            (text_.empty() ? "" : ", ") + std::string("\"") + key + "\": " + std::to_string(value);
        return *this;
    }
    // Zero can be a real value here: the first colour is 0, so its cell carries no ColorTileType
    // and depends on the reader's default of 0.
    Entry& NonZero(const char* key, int value) { return value != 0 ? Key(key, value) : *this; }
    std::string Text() const { return "{" + text_ + "}"; }

private:
    std::string text_;
};

// A stream prints a bool as 1 or 0 by default, which is not a JSON boolean.
const char* Bool(bool value) {
    return value ? "true" : "false";
}

}  // namespace

std::string LevelJson(const board::LevelData& level) {
    std::ostringstream out;
    out << "{\n";
    out << "  \"Number\": " << level.Number << ",\n";
    out << "  \"Width\": " << level.Width << ",\n";
    out << "  \"Height\": " << level.Height << ",\n";
    out << "  \"Moves\": " << level.Moves << ",\n";
    out << "  \"Star1Score\": " << level.Star1Score << ",\n";
    out << "  \"Star2Score\": " << level.Star2Score << ",\n";
    out << "  \"Star3Score\": " << level.Star3Score << ",\n";
    out << "  \"RewardCoins\": " << level.RewardCoins << ",\n";
    out << "  \"IsHammerAvailable\": " << Bool(level.IsHammerAvailable) << ",\n";
    out << "  \"IsRollingPinAvailable\": " << Bool(level.IsRollingPinAvailable) << ",\n";
    out << "  \"IsMagicWandAvailable\": " << Bool(level.IsMagicWandAvailable) << ",\n";
    out << "  \"EndGameAward\": " << Bool(level.EndGameAward) << ",\n";
    out << "  \"Tiles\": [\n";
    for (std::size_t i = 0; i < level.Tiles.size(); ++i) {
        const board::LevelTileData& tile = level.Tiles[i];
        // Tiles are stored row by row, so with Width 9 the indexes 0, 9 and 18 start a line. Width
        // must not be 0 when there are tiles.
        const bool rowStart = i % level.Width == 0;
        out << (rowStart ? "    " : " ")
            << Entry()
                   .Key("TileType", Value(tile.TileType))
                   .NonZero("ColorTileType", Value(tile.ColorTileType))
                   .NonZero("RandomColorTileType", Value(tile.RandomColorTileType))
                   .NonZero("BlockerType", Value(tile.BlockerType))
                   .NonZero("CollectibleType", Value(tile.CollectibleType))
                   .NonZero("SlotType", Value(tile.SlotType))
                   .NonZero("Level", tile.Level)
                   .Text();
        const bool last = i + 1 == level.Tiles.size();
        // JSON allows no comma after the last element, so the last tile is tested before the end
        // of a row, which it normally is as well.
        out << (last ? "\n" : (i + 1) % level.Width == 0 ? ",\n" : ",");
    }
    out << "  ],\n";
    out << "  \"Goals\": [\n";
    for (std::size_t i = 0; i < level.Goals.size(); ++i) {
        const board::LevelGoalData& goal = level.Goals[i];
        out << "    "
            << Entry()
                   .Key("Type", Value(goal.Type))
                   .NonZero("ColorTileType", Value(goal.ColorTileType))
                   .NonZero("RandomColorTileType", Value(goal.RandomColorTileType))
                   .NonZero("SlotType", Value(goal.SlotType))
                   .NonZero("BlockerType", Value(goal.BlockerType))
                   .NonZero("CollectibleType", Value(goal.CollectibleType))
                   .Key("Amount", goal.Amount)
                   .NonZero("Position", goal.Position)
                   .Text();
        out << (i + 1 == level.Goals.size() ? "\n" : ",\n");
    }
    out << "  ],\n";
    out << "  \"AvailableColors\": [";
    for (std::size_t i = 0; i < level.AvailableColors.size(); ++i) {
        out << (i == 0 ? "" : ", ") << Value(level.AvailableColors[i]);
    }
    out << "]\n}\n";
    return out.str();
}

}  // namespace cf::levelgen
