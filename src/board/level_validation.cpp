#include "board/level_validation.h"

#include <algorithm>
#include <set>

#include "board/data_error.h"
#include "board/gameplay_constants.h"
#include "board/level_check_support.h"
#include "board/level_difficulty.h"
#include "board/level_library.h"
#include "board/level_mechanics.h"

namespace cf::board {
namespace checks {

// Defined outside the unnamed namespace below, so other source files can link to it. An empty
// colour list gives false.
bool HasColor(const LevelData& level, ColorTileType color) {
    return std::find(level.AvailableColors.begin(), level.AvailableColors.end(), color) !=
           level.AvailableColors.end();
}

namespace {

// Only the upper limits are tested here, since ValidateLevel has already returned for a side below
// 1. The sides are judged separately, so a 10 × 12 board yields two problems.
void CheckSize(const LevelData& level, Report& report) {
    if (level.Width > kMaxBoardSide) {
        report.Add("Width", "is " + std::to_string(level.Width) + "; a board has at most " +
                                std::to_string(kMaxBoardSide) + " columns");
    }
    if (level.Height > kMaxBoardSide) {
        report.Add("Height", "is " + std::to_string(level.Height) + "; a board has at most " +
                                 std::to_string(kMaxBoardSide) + " rows");
    }
}

// The count includes repeats: a list of red, red, blue has size 3 and passes the range test, and
// the repeat is then reported by its position, AvailableColors[1].
void CheckColors(const LevelData& level, Report& report) {
    const int count = static_cast<int>(level.AvailableColors.size());
    if (count < kMinColors || count > kMaxColors) {
        report.Add("AvailableColors", "has " + std::to_string(count) + " colours; a level uses " +
                                          std::to_string(kMinColors) + " to " +
                                          std::to_string(kMaxColors));
    }
    std::set<ColorTileType> seen;
    for (std::size_t i = 0; i < level.AvailableColors.size(); ++i) {
        // insert gives false in second when the colour is already in the set, so the first
        // occurrence passes and each later one is reported.
        if (!seen.insert(level.AvailableColors[i]).second) {
            report.Add("AvailableColors[" + std::to_string(i) + "]",
                       "repeats " + Named(level.AvailableColors[i]));
        }
    }
}

// Star scores must rise strictly from at least 1. Each is compared only with the one before it, so
// 100, 300, 200 gives a single problem, on Star3Score, while 100, 100, 200 gives one on
// Star2Score. A reward of 0 coins is accepted.
void CheckScoring(const LevelData& level, Report& report) {
    if (level.Moves < 1) {
        report.Add("Moves", "is " + std::to_string(level.Moves) + "; a level needs at least 1");
    }
    if (level.Star1Score < 1) {
        report.Add("Star1Score",
                   "is " + std::to_string(level.Star1Score) + "; one star must take some score");
    }
    if (level.Star2Score <= level.Star1Score) {
        report.Add("Star2Score", "is " + std::to_string(level.Star2Score) +
                                     ", not above Star1Score " + std::to_string(level.Star1Score));
    }
    if (level.Star3Score <= level.Star2Score) {
        report.Add("Star3Score", "is " + std::to_string(level.Star3Score) +
                                     ", not above Star2Score " + std::to_string(level.Star2Score));
    }
    if (level.RewardCoins < 0) {
        report.Add("RewardCoins",
                   "is " + std::to_string(level.RewardCoins) + "; must not be negative");
    }
}

// The goal's Type is tested first because CollectibleType counts only for a collecting goal; a
// goal of another type never matches, whatever that field holds. With no goals the answer is
// false.
bool AnyGoalCollects(const LevelData& level, CollectibleType type) {
    return std::any_of(level.Goals.begin(), level.Goals.end(), [&](const LevelGoalData& goal) {
        return goal.Type == GoalType::CollectCollectibles && goal.CollectibleType == type;
    });
}

// A collectible is collected when it lands with only holes below it, and chains never break a
// stone, so it needs a stone-free way down and must not start at the bottom (it would never land).
void CheckCollectibleCell(const BoardView& board, int index, Report& report) {
    const LevelTileData& tile = board.At(index);
    const std::string cell = CellField(index);
    // Without an ingredient there is nothing to look up among the goals, so the cell gets this one
    // problem and its position is not examined.
    if (tile.CollectibleType == CollectibleType::None) {
        report.Add(cell + ".CollectibleType", "is None; a Collectible cell needs an ingredient");
        return;
    }
    // No return here: a collectible that no goal wants can also be badly placed, and both problems
    // are then listed.
    if (!AnyGoalCollects(board.Level(), tile.CollectibleType)) {
        report.Add(cell + ".CollectibleType",
                   "is " + Named(tile.CollectibleType) + ", which no goal asks for");
    }
    const int x = board.X(index);
    // Rows count downwards, so the scan starts one row below the piece. The flag begins as true
    // because a piece in the last row has no cells beneath it and the loop body never runs: with
    // Height 9 and y = 8 the cell is reported.
    bool atBottom = true;
    for (int y = board.Y(index) + 1; y < board.Height(); ++y) {
        if (board.IsStone(x, y)) {
            report.Add(cell, "is a collectible above the Stone at " + CellField(board.Index(x, y)) +
                                 "; chains never break stones, so it cannot reach the bottom");
            // The scan ends at the nearest stone, so a column with several stones gives one
            // problem, and the bottom test below is skipped for this cell.
            return;
        }
        // One cell that is not a hole is enough to clear the flag for good. With Height 9 and a
        // piece at y = 6, holes at rows 7 and 8 leave it true, while a colour tile at row 7 makes
        // it false.
        atBottom = atBottom && board.IsHole(x, y);
    }
    if (atBottom) {
        report.Add(cell,
                   "is a collectible that starts at the bottom of its column; it never "
                   "lands there, so it is never collected");
    }
}

// Shared by the plain colour, basket and time bomb cells, which all keep their colour in
// ColorTileType.
void CheckColorOf(const LevelData& level, const LevelTileData& tile, const std::string& cell,
                  Report& report) {
    if (!HasColor(level, tile.ColorTileType)) {
        report.Add(cell + ".ColorTileType",
                   "is " + Named(tile.ColorTileType) + ", which is not among AvailableColors");
    }
}

// A most of 0 means that there is no upper limit. With most = 3, levels 1 to 3 pass while 0 and 4
// are reported; with most = 0, a level of 50 passes.
void CheckCounter(const LevelTileData& tile, const std::string& cell, std::string_view what,
                  int most, Report& report) {
    if (tile.Level < 1 || (most > 0 && tile.Level > most)) {
        std::string reason = "is " + std::to_string(tile.Level) + "; " + std::string(what) +
                             " needs a Level of at least 1";
        if (most > 0) {
            reason += " and at most " + std::to_string(most);
        }
        report.Add(cell + ".Level", reason);
    }
}

// Names the pieces that use Level for themselves. CheckCells relies on this to spot ice that would
// share the field, so it has to agree with the cases there that call CheckCounter for a piece.
bool HasCounter(const LevelTileData& tile) {
    return tile.TileType == TileType::Basket || tile.TileType == TileType::TimeBomb ||
           (tile.TileType == TileType::Blocker && tile.BlockerType == BlockerType::Waffle);
}

// Each cell is judged twice: the switch looks at the piece, and the tests after it look at the
// cover. One cell can therefore add several problems.
void CheckCells(const LevelData& level, const BoardView& board, Report& report) {
    const int colors = static_cast<int>(level.AvailableColors.size());
    for (int i = 0; i < board.Cells(); ++i) {
        const LevelTileData& tile = board.At(i);
        const std::string cell = CellField(i);
        switch (tile.TileType) {
            case TileType::Color:
                CheckColorOf(level, tile, cell, report);
                break;
            case TileType::RandomColor:
                // The value is a position in AvailableColors counted from 0, so it must stay below
                // the number of colours. With 4 colours, value 3 passes and value 4 is reported.
                if (static_cast<int>(tile.RandomColorTileType) >= colors) {
                    report.Add(cell + ".RandomColorTileType",
                               "is " + Named(tile.RandomColorTileType) + ", but the level has " +
                                   std::to_string(colors) +
                                   " colours; it would fold back onto another entry");
                }
                break;
            case TileType::Blocker:
                if (tile.BlockerType == BlockerType::None) {
                    report.Add(cell + ".BlockerType", "is None; a Blocker cell needs a blocker");
                } else if (tile.BlockerType == BlockerType::Waffle) {
                    CheckCounter(tile, cell, "a waffle", kMaxWaffleLayers, report);
                }
                break;
            case TileType::Collectible:
                CheckCollectibleCell(board, i, report);
                break;
            case TileType::Basket:
                CheckColorOf(level, tile, cell, report);
                CheckCounter(tile, cell, "a basket", 0, report);
                break;
            case TileType::TimeBomb:
                CheckColorOf(level, tile, cell, report);
                CheckCounter(tile, cell, "a time bomb", 0, report);
                break;
            case TileType::Hole:
                // Covers of every kind are refused on a hole. The ice test further down leaves
                // holes out, so ice on a hole is reported once, here.
                if (tile.SlotType != SlotType::Normal) {
                    report.Add(cell + ".SlotType",
                               "is " + Named(tile.SlotType) + " on a hole; holes have no cover");
                }
                break;
            case TileType::Food:  // the reader rejects these
            case TileType::Butterfly:
            case TileType::Empty:
                break;
        }
        // Level has already been judged as the piece's counter, so the ice thickness is not tested
        // as well. A basket with Level 5 under ice gives this problem alone, without a second one
        // about the ice limit.
        if (tile.SlotType == SlotType::Ice && HasCounter(tile)) {
            report.Add(cell + ".SlotType",
                       "is Ice under a piece with a counter; both read Level, so the ice would be "
                       "as thick as the counter is high");
        } else if (tile.SlotType == SlotType::Ice && tile.TileType != TileType::Hole) {
            CheckCounter(tile, cell, "an ice cover", kMaxIceLayers, report);
        }
    }
}

// A mechanic may appear on the very level that introduces it: one introduced on level 12 passes
// when Number is 12 and is reported when Number is 11. The comparison uses the record's own
// Number, not the file name.
void CheckIntroductionOrder(const LevelData& level, Report& report) {
    for (const MechanicUse& use : MechanicsUsed(level)) {
        const int introduced = IntroductionLevel(use.mechanic);
        if (introduced > level.Number) {
            report.Add(use.field, "brings in " + std::string(MechanicName(use.mechanic)) +
                                      " on level " + std::to_string(level.Number) +
                                      ", before its introduction on level " +
                                      std::to_string(introduced));
        }
    }
}

}  // namespace
}  // namespace checks

// Reasons are written as predicates ("is 0; must be at least 1"), so the field serves as the
// subject of the sentence. When the field is empty, the file takes that role and no extra space is
// left.
std::string ContentProblem::ToString() const {
    std::string text = file + ": ";
    if (!field.empty()) {
        text += field + " ";
    }
    return text + reason;
}

std::vector<ContentProblem> ValidateLevel(const LevelData& level, const std::string& file) {
    using namespace checks;
    std::vector<ContentProblem> problems;
    Report report(file, problems);
    // The first factor is widened so that the product is computed in 64 bits: 100000 × 100000 is
    // 10000000000, which a 32-bit int cannot hold. The sides are also tested on their own, since
    // -2 × -2 gives 4 and four tiles would match that.
    const std::int64_t cells = std::int64_t{level.Width} * level.Height;
    // Records built in memory (the level tool) have not been through the reader's size check.
    if (level.Width < 1 || level.Height < 1 ||
        static_cast<std::int64_t>(level.Tiles.size()) != cells) {
        report.Add("Tiles", "has " + std::to_string(level.Tiles.size()) +
                                " entries, Width × Height is " + std::to_string(cells));
        // Nothing after this point can run on such a record, because cell indexes would no longer
        // correspond to entries of Tiles.
        return problems;
    }
    const BoardView board(level);
    // The checks do not depend on each other's results; their order only decides the order of the
    // problems in the list.
    CheckSize(level, report);
    CheckColors(level, report);
    CheckScoring(level, report);
    CheckCells(level, board, report);
    CheckGoals(level, board, report);
    CheckIntroductionOrder(level, report);
    CheckTutorialLevel(level, board, report);
    return problems;
}

std::vector<ContentProblem> ValidateGameConfiguration(const GameConfiguration& config,
                                                      const std::string& file) {
    std::vector<ContentProblem> problems;
    checks::Report report(file, problems);
    // Amounts, prices and times share one rule: 0 is refused just like a negative number.
    const auto positive = [&](std::string_view field, int value) {
        if (value < 1) {
            report.Add(std::string(field), "is " + std::to_string(value) + "; must be at least 1");
        }
    };
    positive("DefaultTileScore", config.DefaultTileScore);
    positive("SuperTileScore", config.SuperTileScore);
    positive("MaxLives", config.MaxLives);
    positive("TimeToNextLife", config.TimeToNextLife);
    positive("NumExtraMoves", config.NumExtraMoves);
    positive("CrusherPowerupAmount", config.CrusherPowerupAmount);
    positive("CrusherPowerupPrice", config.CrusherPowerupPrice);
    positive("BombPowerupAmount", config.BombPowerupAmount);
    positive("BombPowerupPrice", config.BombPowerupPrice);
    positive("SwapPowerupAmount", config.SwapPowerupAmount);
    positive("SwapPowerupPrice", config.SwapPowerupPrice);
    positive("ColorBombPowerupAmount", config.ColorBombPowerupAmount);
    positive("ColorBombPowerupPrice", config.ColorBombPowerupPrice);
    // A threshold must be greater than the shortest chain that counts as a match. If it were
    // equal, the smallest legal chain would already earn a booster, so n is reported and n + 1
    // passes.
    const auto booster = [&](std::string_view field, int value) {
        if (value <= GameplayConstants::NumTilesNeededForMatch) {
            report.Add(std::string(field),
                       "is " + std::to_string(value) + "; every chain of " +
                           std::to_string(GameplayConstants::NumTilesNeededForMatch) +
                           " would leave a booster");
        }
    };
    booster("NumTilesNeededForDiagonalBooster", config.NumTilesNeededForDiagonalBooster);
    booster("NumTilesNeededForRegularBooster", config.NumTilesNeededForRegularBooster);
    booster("NumTilesNeededForCrossBooster", config.NumTilesNeededForCrossBooster);
    booster("NumTilesNeededForXBooster", config.NumTilesNeededForXBooster);
    booster("NumTilesNeededForStarBooster", config.NumTilesNeededForStarBooster);
    return problems;
}

std::vector<ContentProblem> ValidateDifficulty(const LevelDifficulty& table,
                                               const std::string& file) {
    std::vector<ContentProblem> problems;
    std::vector<bool> listed(GameplayConstants::MaxLevel + 1, false);
    for (std::size_t i = 0; i < table.Levels.size(); ++i) {
        const int level = table.Levels[i].Level;
        if (level > GameplayConstants::MaxLevel) {
            problems.push_back({file, "Levels[" + std::to_string(i) + "].Level",
                                "is " + std::to_string(level) + "; the game has levels 1 to " +
                                    std::to_string(GameplayConstants::MaxLevel)});
            continue;
        }
        listed[static_cast<std::size_t>(level)] = true;
    }
    for (int level = 1; level <= GameplayConstants::MaxLevel; ++level) {
        if (!listed[static_cast<std::size_t>(level)]) {
            problems.push_back({file, "Levels",
                                "has no entry for level " + std::to_string(level) +
                                    "; measure it with crumbfold-sim bot --levels " +
                                    std::to_string(level) + " --difficulty"});
        }
    }
    return problems;
}

std::vector<ContentProblem> ValidateGameContent(const std::filesystem::path& assetRoot) {
    std::vector<ContentProblem> problems;
    const auto append = [&](std::vector<ContentProblem> more) {
        problems.insert(problems.end(), std::make_move_iterator(more.begin()),
                        std::make_move_iterator(more.end()));
    };
    LevelLibrary library(assetRoot);
    for (int number = 1; number <= GameplayConstants::MaxLevel; ++number) {
        const std::string file = LevelLibrary::FileLabel(number);
        try {
            const auto level = library.Load(number);
            if (!level) {
                problems.push_back({file, "",
                                    "is missing; every level from 1 to " +
                                        std::to_string(GameplayConstants::MaxLevel) +
                                        " must exist"});
                continue;
            }
            append(ValidateLevel(*level, file));
        } catch (const DataError& error) {
            problems.push_back({error.File(), error.Field(), error.Reason()});
        }
    }
    const std::string difficultyFile = "levels/difficulty.json";
    try {
        const LevelDifficulty table =
            ReadLevelDifficulty(assetRoot / difficultyFile, difficultyFile);
        append(ValidateDifficulty(table, difficultyFile));
    } catch (const DataError& error) {
        problems.push_back({error.File(), error.Field(), error.Reason()});
    }
    const std::string configFile = "config/GameConfiguration.json";
    try {
        append(ValidateGameConfiguration(
            ReadGameConfigurationFile(assetRoot / configFile, configFile), configFile));
    } catch (const DataError& error) {
        problems.push_back({error.File(), error.Field(), error.Reason()});
    }
    return problems;
}

}  // namespace cf::board
