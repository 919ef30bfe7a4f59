/*
 * Prints a finished level in the text form that ParseLevelText reads. LevelText writes the
 * settings and goals first and the board last, because the reader takes everything after 'board'
 * as rows. CellText and GoalText are the counterparts of the parser's Cell and Goal, so a new
 * letter or goal name has to be added on both sides. A value without a text form is printed as
 * "?", which the reader refuses with an error instead of taking it for something else.
 */
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "level_text.h"

namespace cf::levelgen {
namespace {

using board::BlockerType;
using board::GoalType;
using board::SlotType;
using board::TileType;

// Builds the word in two steps, first the piece and then the cover. A basket of stored colour 0
// and level 4 on jelly becomes "b1:4" and then "b1:4/j".
std::string CellText(const board::LevelTileData& tile) {
    const auto color = [](board::ColorTileType c) {
        return std::to_string(static_cast<int>(c) + 1);
    };
    std::string text;
    switch (tile.TileType) {
        case TileType::Color:
            text = "c" + color(tile.ColorTileType);
            break;
        case TileType::RandomColor:
            // Prints the chosen number even where the draft had ".", so reading the text back
            // leaves no colour to be picked again.
            text = "r" + std::to_string(static_cast<int>(tile.RandomColorTileType) + 1);
            break;
        case TileType::Blocker:
            switch (tile.BlockerType) {
                case BlockerType::Grass:
                    text = "G";
                    break;
                case BlockerType::Stone:
                    text = "S";
                    break;
                case BlockerType::ChocolateCube:
                    text = "K";
                    break;
                case BlockerType::Waffle:
                    // Waffle is the one blocker whose Level is part of the piece; the others are a
                    // single letter and the reader allows nothing after it.
                    text = "W" + std::to_string(tile.Level);
                    break;
                case BlockerType::Spawner:
                    text = "H";
                    break;
                case BlockerType::HoneyVase:
                    text = "V";
                    break;
                case BlockerType::None:
                    text = "?";
                    break;
            }
            break;
        case TileType::Collectible:
            text = "@" + std::string(board::EnumName(tile.CollectibleType));
            break;
        case TileType::Hole:
            text = "#";
            break;
        case TileType::Empty:
            text = "_";
            break;
        case TileType::Basket:
        case TileType::TimeBomb:
            text = (tile.TileType == TileType::Basket ? "b" : "t") + color(tile.ColorTileType) +
                   ":" + std::to_string(tile.Level);
            break;
        case TileType::Butterfly:
            text = "F";
            break;
        case TileType::Food:
            text = "?";
            break;
    }
    // Covers are a second property of the same tile, so they are appended to whatever piece was
    // chosen. Normal adds nothing, which the reader takes as a cell without a cover.
    switch (tile.SlotType) {
        case SlotType::Jelly:
            return text + "/j";
        case SlotType::Plot:
            return text + "/p";
        case SlotType::Root:
            return text + "/o";
        case SlotType::Ice:
            return text + "/i" + std::to_string(tile.Level);
        case SlotType::Normal:
            break;
    }
    return text;
}

std::string GoalText(const board::LevelGoalData& goal) {
    const std::string amount = std::to_string(goal.Amount);
    switch (goal.Type) {
        case GoalType::CollectTiles:
            return "tiles " + std::to_string(static_cast<int>(goal.ColorTileType) + 1) + " " +
                   amount;
        case GoalType::CollectRandomTiles:
            return "randomtiles " + std::to_string(static_cast<int>(goal.RandomColorTileType) + 1) +
                   " " + amount;
        case GoalType::CollectSlots:
            return std::string(goal.SlotType == SlotType::Jelly ? "jelly"
                               : goal.SlotType == SlotType::Ice ? "ice"
                                                                : "plot") +
                   " " + amount;
        case GoalType::CollectBlockers: {
            // Indexed by the raw BlockerType value, so the names must stay in the order of the
            // enumerators, and a new enumerator needs an entry here. The words themselves are the
            // keys of the parser's table, such as "honey" for Spawner.
            static const char* kNames[] = {"?",      "grass", "stone", "chocolate",
                                           "waffle", "honey", "vase"};
            return std::string(kNames[static_cast<int>(goal.BlockerType)]) + " " + amount;
        }
        case GoalType::CollectCollectibles:
            return "ingredient " + std::string(board::EnumName(goal.CollectibleType)) + " " +
                   amount;
        case GoalType::CollectBasket:
            return "baskets " + amount;
        case GoalType::CollectTimeBomb:
            return "timebombs " + amount;
        case GoalType::CollectButterfly:
            return "butterflies " + amount;
        case GoalType::CollectFood:
            break;
    }
    // Reached by food goals, which have no word in the text form; the reader stops at "goal ?" as
    // an unknown goal.
    return "? " + amount;
}

}  // namespace

// Amounts are written as plain numbers, never as "*", so editing the saved board by hand does not
// change its goals.
std::string LevelText(const board::LevelData& level) {
    std::ostringstream out;
    out << "colors";
    for (const board::ColorTileType color : level.AvailableColors) {
        out << ' ' << static_cast<int>(color) + 1;
    }
    out << "\nmoves " << level.Moves << "\nstars " << level.Star1Score << ' ' << level.Star2Score
        << ' ' << level.Star3Score << "\ncoins " << level.RewardCoins << "\naward "
        << (level.EndGameAward ? "on" : "off") << "\npowerups";
    // The word is written out so that the line shows the choice of no powerups; the reader accepts
    // it and leaves all three off.
    if (!level.IsHammerAvailable && !level.IsRollingPinAvailable && !level.IsMagicWandAvailable) {
        out << " none";
    }
    out << (level.IsHammerAvailable ? " hammer" : "")
        << (level.IsRollingPinAvailable ? " rollingpin" : "")
        << (level.IsMagicWandAvailable ? " magicwand" : "") << '\n';
    for (const board::LevelGoalData& goal : level.Goals) {
        out << "goal " << GoalText(goal) << '\n';
    }
    out << "board\n";
    // All cells are turned into text before a row is printed, because the column width depends on
    // the longest one on the whole board.
    std::vector<std::string> cells;
    std::size_t widest = 0;
    for (const board::LevelTileData& tile : level.Tiles) {
        cells.push_back(CellText(tile));
        widest = std::max(widest, cells.back().size());
    }
    for (int y = 0; y < level.Height; ++y) {
        std::string row;
        for (int x = 0; x < level.Width; ++x) {
            // Tiles are stored row by row, and Tiles must hold at least Width * Height entries for
            // this index to be valid.
            std::string cell = cells[x + y * level.Width];
            if (x + 1 < level.Width) {
                // Pads to the widest cell plus one space: with "b1:4/j" as the longest, each
                // column is 7 characters wide. The last cell is left as it is, so rows have no
                // trailing spaces.
                cell.resize(widest + 1, ' ');
            }
            row += cell;
        }
        out << row << '\n';
    }
    return out.str();
}

}  // namespace cf::levelgen
