/*
 * Reads the text form of a level into a LevelDraft. Parse goes through the text line by line:
 * settings come first, and after the word 'board' each line that is not blank is a row of cells,
 * so no setting can follow it. Setting and Goal fill in the draft's values, BoardRow and Cell its
 * cells. Goals written with "*" wait in pendingAll_ until the whole board is known and are counted
 * then. Errors in the text go through Fail, which reports the line number held in line_, so line_
 * has to be right whenever a check runs.
 */
#include "level_text.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

#include "board/data_error.h"

namespace cf::levelgen {
namespace {

using board::BlockerType;
using board::CollectibleType;
using board::GoalType;
using board::SlotType;
using board::TileType;

// Amount written as "*": everything of the kind the board holds.
constexpr int kAllOnBoard = -1;

// Good for one Parse call, as the draft grows in a member and is moved out at the end.
class Parser {
public:
    Parser(const std::string& file, int number) : file_(file) {
        draft_.number = number;
        draft_.source = file;
    }

    LevelDraft Parse(std::string_view text) {
        std::istringstream lines{std::string(text)};
        std::string line;
        bool inBoard = false;
        while (std::getline(lines, line)) {
            ++line_;
            // '#' starts a comment only above the board, where "moves 20 # easy" is cut to "moves
            // 20 ". Inside the board it is the sign for a hole, so rows cannot carry comments.
            if (const auto hash = line.find('#'); hash != std::string::npos && !inBoard) {
                line.erase(hash);
            }
            std::vector<std::string> words = Split(line);
            // Blank lines are skipped after line_ has been counted up, so reported numbers match
            // the file. They are allowed between board rows too.
            if (words.empty()) {
                continue;
            }
            if (inBoard) {
                BoardRow(words);
            } else if (words[0] == "board") {
                Expect(words, 1);
                inBoard = true;
            } else {
                Setting(words);
            }
        }
        // This check and the next can only run at the end, so they report the last line read. A
        // 'colors' line without values also fails here, because it adds no colour.
        if (draft_.cells.empty()) {
            Fail("the file has no board rows after 'board'");
        }
        if (draft_.colors.empty()) {
            Fail("the file has no 'colors' line");
        }
        // Goals stand above the board, so their cells can only be counted now. line_ is set back
        // to the goal's own line first, which makes Fail point there and not at the end of the
        // file.
        for (const auto& [index, goalLine] : pendingAll_) {
            line_ = goalLine;
            board::LevelGoalData& goal = draft_.goals[index];
            goal.Amount = CountOnBoard(goal);
            if (goal.Amount == 0) {
                Fail("the goal asks for everything of a kind the board does not hold");
            }
        }
        // A member is not moved on return by itself; without std::move the whole draft would be
        // copied.
        return std::move(draft_);
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const {
        throw board::DataError(file_, "line " + std::to_string(line_), reason);
    }

    // Extraction skips any run of whitespace, so aligned columns, tabs and the carriage return of
    // Windows line ends make no difference.
    static std::vector<std::string> Split(const std::string& line) {
        std::istringstream in(line);
        std::vector<std::string> words;
        std::string word;
        while (in >> word) {
            words.push_back(word);
        }
        return words;
    }

    // The count includes the keyword, so Expect(words, 2) asks for one value. It has to run before
    // the values are indexed.
    void Expect(const std::vector<std::string>& words, std::size_t count) const {
        if (words.size() != count) {
            Fail("'" + words[0] + "' takes " + std::to_string(count - 1) + " values, found " +
                 std::to_string(words.size() - 1));
        }
    }

    // The whole text must be one number within the limits, both included. from_chars stops at the
    // first foreign character, so "12x" is caught by comparing the end pointer; an empty text or
    // an overflow comes back as an error code.
    int Number(std::string_view text, int least, int most) const {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size() || value < least ||
            value > most) {
            Fail("'" + std::string(text) + "' is not a number from " + std::to_string(least) +
                 " to " + std::to_string(most));
        }
        return value;
    }

    // Colours are written 1 to 6 and stored as 0 to 5. CellText and GoalText add the 1 back.
    board::ColorTileType Color(std::string_view text) const {
        return static_cast<board::ColorTileType>(Number(text, 1, 6) - 1);
    }

    // A repeated line replaces the earlier value, except for 'colors' and 'goal', which add to
    // their lists.
    void Setting(const std::vector<std::string>& words) {
        const std::string& key = words[0];
        if (key == "moves") {
            Expect(words, 2);
            draft_.moves = Number(words[1], 1, 99);
        } else if (key == "colors") {
            for (std::size_t i = 1; i < words.size(); ++i) {
                draft_.colors.push_back(Color(words[i]));
            }
        } else if (key == "stars") {
            Expect(words, 4);
            draft_.stars = {Number(words[1], 1, 1000000), Number(words[2], 1, 1000000),
                            Number(words[3], 1, 1000000)};
        } else if (key == "coins") {
            Expect(words, 2);
            draft_.coins = Number(words[1], 0, 10000);
        } else if (key == "award") {
            Expect(words, 2);
            if (words[1] != "on" && words[1] != "off") {
                Fail("'award' is 'on' or 'off'");
            }
            draft_.award = words[1] == "on";
        } else if (key == "powerups") {
            // Starts with everything off, so the line states the full set and not a change to it.
            // The word 'none' sets nothing; next to other names it has no effect.
            PowerupFlags flags;
            for (std::size_t i = 1; i < words.size(); ++i) {
                if (words[i] == "hammer") {
                    flags.hammer = true;
                } else if (words[i] == "rollingpin") {
                    flags.rollingPin = true;
                } else if (words[i] == "magicwand") {
                    flags.magicWand = true;
                } else if (words[i] != "none") {
                    Fail("unknown powerup '" + words[i] +
                         "' (hammer, rollingpin, magicwand, none)");
                }
            }
            draft_.powerups = flags;
        } else if (key == "goal") {
            Goal(words);
        } else {
            Fail("unknown setting '" + key + "'");
        }
    }

    // Number accepts nothing below 1 here, so a written amount cannot be mistaken for kAllOnBoard.
    int Amount(const std::string& text) const {
        return text == "*" ? kAllOnBoard : Number(text, 1, 999);
    }

    // Kinds that need only a name and an amount and map to a slot or a blocker are found in the
    // two tables; the others follow in the chain below. The kind names must match those GoalText
    // prints, or saved levels no longer read back.
    void Goal(const std::vector<std::string>& words) {
        if (words.size() < 3) {
            Fail("'goal' needs a kind and an amount");
        }
        board::LevelGoalData goal;
        const std::string& kind = words[1];
        static const std::pair<std::string_view, SlotType> kSlots[] = {
            {"jelly", SlotType::Jelly}, {"ice", SlotType::Ice}, {"plot", SlotType::Plot}};
        static const std::pair<std::string_view, BlockerType> kBlockers[] = {
            {"grass", BlockerType::Grass},
            {"stone", BlockerType::Stone},
            {"chocolate", BlockerType::ChocolateCube},
            {"waffle", BlockerType::Waffle},
            {"honey", BlockerType::Spawner},
            {"vase", BlockerType::HoneyVase}};
        for (const auto& [name, slot] : kSlots) {
            if (kind == name) {
                Expect(words, 3);
                goal.Type = GoalType::CollectSlots;
                goal.SlotType = slot;
                goal.Amount = Amount(words[2]);
                AddGoal(goal);
                return;
            }
        }
        for (const auto& [name, blocker] : kBlockers) {
            if (kind == name) {
                Expect(words, 3);
                goal.Type = GoalType::CollectBlockers;
                goal.BlockerType = blocker;
                goal.Amount = Amount(words[2]);
                AddGoal(goal);
                return;
            }
        }
        // Kinds that CountOnBoard does not count read their amount with Number, so "*" is refused
        // for them. Of the kinds in this chain only baskets and timebombs accept it.
        if (kind == "tiles") {
            Expect(words, 4);
            goal.Type = GoalType::CollectTiles;
            goal.ColorTileType = Color(words[2]);
            goal.Amount = Number(words[3], 1, 999);
        } else if (kind == "randomtiles") {
            Expect(words, 4);
            goal.Type = GoalType::CollectRandomTiles;
            goal.RandomColorTileType =
                static_cast<board::RandomColorTileType>(Number(words[2], 1, 6) - 1);
            goal.Amount = Number(words[3], 1, 999);
        } else if (kind == "ingredient") {
            Expect(words, 4);
            goal.Type = GoalType::CollectCollectibles;
            goal.CollectibleType = Ingredient(words[2]);
            goal.Amount = Number(words[3], 1, 999);
        } else if (kind == "baskets" || kind == "timebombs") {
            Expect(words, 3);
            goal.Type = kind == "baskets" ? GoalType::CollectBasket : GoalType::CollectTimeBomb;
            goal.Amount = Amount(words[2]);
        } else if (kind == "butterflies") {
            Expect(words, 3);
            goal.Type = GoalType::CollectButterfly;
            goal.Amount = Number(words[2], 1, 999);
        } else {
            Fail("unknown goal '" + kind + "'");
        }
        AddGoal(goal);
    }

    void AddGoal(const board::LevelGoalData& goal) {
        draft_.goals.push_back(goal);
        // The index is stored instead of a pointer because later goals can make the vector
        // reallocate.
        if (goal.Amount == kAllOnBoard) {
            pendingAll_.push_back({draft_.goals.size() - 1, line_});
        }
    }

    CollectibleType Ingredient(std::string_view name) const {
        const auto type = board::EnumFromName<CollectibleType>(name);
        // "None" is a valid enumerator name but no ingredient, so it is refused along with unknown
        // names.
        if (!type || *type == CollectibleType::None) {
            Fail("'" + std::string(name) +
                 "' is not an ingredient (Cake, Cupcake, Donut, Choco, "
                 "Egg, Flour, Milk, Sugar)");
        }
        return *type;
    }

    // The first row sets the width and later rows must match it. Blank lines never get here, so a
    // width of 0 can only mean that no row has been read. Cells are appended row by row, which
    // puts column x of row y at x + y * width.
    void BoardRow(const std::vector<std::string>& words) {
        if (draft_.width == 0) {
            draft_.width = static_cast<int>(words.size());
        } else if (static_cast<int>(words.size()) != draft_.width) {
            Fail("the row has " + std::to_string(words.size()) + " cells, the first row " +
                 std::to_string(draft_.width));
        }
        for (const std::string& word : words) {
            draft_.cells.push_back(Cell(word));
        }
        ++draft_.height;
    }

    // "<piece>[/<cover>]", e.g. ".", "c2", "W2", "b1:4/j", "./i2", "@Egg".
    DraftCell Cell(const std::string& word) const {
        DraftCell cell;
        board::LevelTileData& tile = cell.tile;
        // Only the first slash splits the word. "b1:4/j" gives the piece "b1:4" and the cover "j";
        // the piece then leaves the rest "1:4", read as colour 1, stored as 0, and level 4.
        const auto slash = word.find('/');
        const std::string piece = word.substr(0, slash);
        if (slash != std::string::npos) {
            Cover(word.substr(slash + 1), tile);
        }
        // Fail throws, so control does not come back from bad() and the code after each check can
        // rely on it.
        const auto bad = [&] { Fail("unknown cell '" + word + "'"); };
        // A word such as "/j" has no piece. This has to be tested before substr(1), which throws
        // std::out_of_range on an empty string.
        if (piece.empty()) {
            bad();
        }
        const std::string rest = piece.substr(1);
        switch (piece[0]) {
            case '.':
                if (!rest.empty()) {
                    bad();
                }
                // '.' names no random colour of its own; pickColor marks the cell as still open,
                // in contrast to 'r', which fixes the number.
                tile.TileType = TileType::RandomColor;
                cell.pickColor = true;
                break;
            case 'r':
                // No test for an empty rest is needed here or for 'c' and 'W', because Number
                // refuses an empty text.
                tile.TileType = TileType::RandomColor;
                tile.RandomColorTileType =
                    static_cast<board::RandomColorTileType>(Number(rest, 1, 6) - 1);
                break;
            case 'c':
                tile.TileType = TileType::Color;
                tile.ColorTileType = Color(rest);
                break;
            case '#':
            case '_':
                if (!rest.empty()) {
                    bad();
                }
                tile.TileType = piece[0] == '#' ? TileType::Hole : TileType::Empty;
                break;
            case 'F':
                if (!rest.empty()) {
                    bad();
                }
                tile.TileType = TileType::Butterfly;
                break;
            case '@':
                tile.TileType = TileType::Collectible;
                tile.CollectibleType = Ingredient(rest);
                break;
            case 'b':
            case 't': {
                const auto colon = rest.find(':');
                // Without this test, npos + 1 would wrap to 0 and the whole rest would be read as
                // the level.
                if (colon == std::string::npos) {
                    bad();
                }
                tile.TileType = piece[0] == 'b' ? TileType::Basket : TileType::TimeBomb;
                tile.ColorTileType = Color(rest.substr(0, colon));
                tile.Level = Number(rest.substr(colon + 1), 1, 99);
                break;
            }
            case 'W':
                tile.TileType = TileType::Blocker;
                tile.BlockerType = BlockerType::Waffle;
                tile.Level = Number(rest, 1, 9);
                break;
            // The remaining letters are blockers without a level. Waffle has its own case above
            // because it carries one.
            default:
                Blocker(piece, tile, bad);
        }
        return cell;
    }

    template <class Bad>
    void Blocker(const std::string& piece, board::LevelTileData& tile, Bad bad) const {
        static const std::pair<char, BlockerType> kBlockers[] = {{'G', BlockerType::Grass},
                                                                 {'S', BlockerType::Stone},
                                                                 {'K', BlockerType::ChocolateCube},
                                                                 {'H', BlockerType::Spawner},
                                                                 {'V', BlockerType::HoneyVase}};
        // These blockers take no suffix, so "G2" falls through to bad() just like an unknown
        // letter.
        if (piece.size() == 1) {
            for (const auto& [letter, type] : kBlockers) {
                if (piece[0] == letter) {
                    tile.TileType = TileType::Blocker;
                    tile.BlockerType = type;
                    return;
                }
            }
        }
        bad();
    }

    // The cover comes without its slash. A word ending in a bare slash, such as "c2/", gives an
    // empty cover, which is refused with the unknown ones.
    void Cover(const std::string& cover, board::LevelTileData& tile) const {
        if (cover == "j") {
            tile.SlotType = SlotType::Jelly;
        } else if (cover == "p") {
            tile.SlotType = SlotType::Plot;
        } else if (cover == "o") {
            tile.SlotType = SlotType::Root;
        } else if (!cover.empty() && cover[0] == 'i') {
            tile.SlotType = SlotType::Ice;
            // Ice keeps its layers in the tile's Level, from 1 to 9, so "i2" stores 2 and "i"
            // alone is refused by Number.
            tile.Level = Number(cover.substr(1), 1, 9);
        } else {
            Fail("unknown cover '/" + cover + "' (j, p, o, i<layers>)");
        }
    }

    // Counts cells, not layers: a waffle "W3" or ice "i3" adds one. Each comparison is a bool that
    // adds 0 or 1. The goal kinds handled here must cover those for which Goal accepts "*", since
    // another kind would count 0 and be reported as missing from the board.
    int CountOnBoard(const board::LevelGoalData& goal) const {
        int count = 0;
        for (const DraftCell& cell : draft_.cells) {
            const board::LevelTileData& tile = cell.tile;
            switch (goal.Type) {
                case GoalType::CollectSlots:
                    count += tile.SlotType == goal.SlotType;
                    break;
                case GoalType::CollectBlockers:
                    count +=
                        tile.TileType == TileType::Blocker && tile.BlockerType == goal.BlockerType;
                    break;
                case GoalType::CollectBasket:
                    count += tile.TileType == TileType::Basket;
                    break;
                case GoalType::CollectTimeBomb:
                    count += tile.TileType == TileType::TimeBomb;
                    break;
                default:
                    break;
            }
        }
        return count;
    }

    // Held by reference, so the name must outlive the parser; ParseLevelText meets this with a
    // temporary that ends within the call.
    const std::string& file_;
    int line_ = 0;
    LevelDraft draft_;
    // Goals written with "*", by index, and the line they came from.
    std::vector<std::pair<std::size_t, int>> pendingAll_;
};

}  // namespace

LevelDraft ParseLevelText(std::string_view text, const std::string& file, int number) {
    return Parser(file, number).Parse(text);
}

// The path is only used to open the file; errors carry the `file` name. A file that cannot be
// opened has no line to report, so the field stays empty.
LevelDraft ReadLevelTextFile(const std::filesystem::path& path, const std::string& file,
                             int number) {
    std::ifstream in(path);
    if (!in) {
        throw board::DataError(file, "", "cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseLevelText(text.str(), file, number);
}

}  // namespace cf::levelgen
