#include "level_json.h"

#include <sstream>

namespace cf::levelgen {
namespace {

template <class E>
int Value(E value) {
    return static_cast<int>(value);
}

class ObjectLine {
public:
    explicit ObjectLine(std::ostringstream& out) : out_(out) { out_ << '{'; }
    ~ObjectLine() { out_ << '}'; }

    // Always written, so each entry says what it is.
    void Key(const char* key, int value) {
        out_ << (first_ ? "" : ", ") << '"' << key << "\": " << value;
        first_ = false;
    }
    void NonZero(const char* key, int value) {
        if (value != 0) {
            Key(key, value);
        }
    }

private:
    std::ostringstream& out_;
    bool first_ = true;
};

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
        const bool rowStart = i % level.Width == 0;
        out << (rowStart ? "    " : " ");
        {
            ObjectLine cell(out);
            cell.Key("TileType", Value(tile.TileType));
            cell.NonZero("ColorTileType", Value(tile.ColorTileType));
            cell.NonZero("RandomColorTileType", Value(tile.RandomColorTileType));
            cell.NonZero("BlockerType", Value(tile.BlockerType));
            cell.NonZero("CollectibleType", Value(tile.CollectibleType));
            cell.NonZero("SlotType", Value(tile.SlotType));
            cell.NonZero("Level", tile.Level);
        }
        const bool last = i + 1 == level.Tiles.size();
        out << (last ? "\n" : (i + 1) % level.Width == 0 ? ",\n" : ",");
    }
    out << "  ],\n";
    out << "  \"Goals\": [\n";
    for (std::size_t i = 0; i < level.Goals.size(); ++i) {
        const board::LevelGoalData& goal = level.Goals[i];
        out << "    ";
        {
            ObjectLine entry(out);
            entry.Key("Type", Value(goal.Type));
            entry.NonZero("ColorTileType", Value(goal.ColorTileType));
            entry.NonZero("RandomColorTileType", Value(goal.RandomColorTileType));
            entry.NonZero("SlotType", Value(goal.SlotType));
            entry.NonZero("BlockerType", Value(goal.BlockerType));
            entry.NonZero("CollectibleType", Value(goal.CollectibleType));
            entry.Key("Amount", goal.Amount);
            entry.NonZero("Position", goal.Position);
        }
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
