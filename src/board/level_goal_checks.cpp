/*
 * Reports goals that a level's starting board, colours or number of moves cannot plausibly
 * satisfy. CheckGoals builds a short-lived GoalChecker, whose constructor surveys the board once
 * into a BoardContents; the checks then read only those counts and the level data. Each goal is
 * first tested alone, then against the goals before it, and at the end the tile and ingredient
 * goals are summed. Findings are added to the shared Report and checking goes on, so one run can
 * list several problems, even for one goal.
 */
#include <algorithm>
#include <array>
#include <deque>
#include <numeric>

#include "board/level_check_support.h"

namespace cf::board::checks {
namespace {

// What one move can plausibly do: tiles of a colour collected, covers cleared, blockers or
// counters hit. Generous on purpose; the content aims at about half of it.
constexpr int kHitsPerMove = 4;
// An ingredient falls a few rows before it is collected, and a butterfly takes a chain to catch.
constexpr int kMovesPerCollectible = 2;
constexpr int kMovesPerButterfly = 2;

// Turns an enum value into an index for the arrays sized with EnumCount. Nothing checks the range,
// so a value outside its enum would read past the end of the array.
template <class E>
constexpr std::size_t ToIndex(E value) {
    return static_cast<std::size_t>(value);
}

// What the starting board holds, as the goals see it.
struct BoardContents {
    // Indexed by SlotType and counted over the cells that are not holes, so Normal has a count
    // too.
    std::array<int, EnumCount<SlotType>()> covers{};
    std::array<int, EnumCount<BlockerType>()> blockers{};
    // Blockers a chain can get at, now or once the blockers in front of them are broken.
    std::array<int, EnumCount<BlockerType>()> reachableBlockers{};
    // One entry per blocker of each type, holding the hits it takes; the length of each list
    // therefore equals the count in `blockers`.
    std::array<std::vector<int>, EnumCount<BlockerType>()> blockerLayers;
    std::array<int, EnumCount<CollectibleType>()> collectibles{};
    // One Level per ice cell, kept singly rather than as a sum so that EasiestHits can pick the
    // thinnest ones.
    std::vector<int> iceLayers;
    // One Level per basket, read by EasiestHits as the hits that basket needs; `timeBombs` works
    // the same way.
    std::vector<int> baskets;
    std::vector<int> timeBombs;
    int butterflies = 0;
    // The first stone with a playable cell above it: an ingredient the refill drops into that
    // column lands on the stone and stays, since chains never break stones; -1 when none.
    int trappingStone = -1;
    // A column whose lowest cell holds a plain tile without ice, where a new butterfly can appear.
    bool butterflyColumn = false;
};

bool IsPlain(const LevelTileData& tile) {
    return tile.TileType == TileType::Color || tile.TileType == TileType::RandomColor;
}

// Chains hit the blockers orthogonally next to them; a broken blocker leaves a cell the next
// chain can use. Holes and stones (which chains never break) wall blockers in.
std::vector<bool> ReachableCells(const BoardView& board) {
    // A flood fill that starts from all open cells at once. In a single row of tile, waffle,
    // waffle, stone, waffle, the tile is the start, the two waffles next to it are reached in
    // turn, and the last waffle stays false because the stone stops the fill.
    std::vector<bool> reached(board.Cells(), false);
    std::deque<int> open;
    for (int i = 0; i < board.Cells(); ++i) {
        const TileType type = board.At(i).TileType;
        // Any cell that is neither hole nor blocker is a start, including empty cells, ingredients
        // and baskets, not just coloured tiles.
        if (type != TileType::Hole && type != TileType::Blocker) {
            reached[i] = true;
            open.push_back(i);
        }
    }
    constexpr int kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    while (!open.empty()) {
        const int cell = open.front();
        open.pop_front();
        for (const auto& step : kSteps) {
            const int x = board.X(cell) + step[0];
            const int y = board.Y(cell) + step[1];
            // Inside must come first, since the other two tests take coordinates on the board.
            // Stones are skipped here and, being blockers, are not starting cells either, so a
            // stone's own entry stays false; CheckBlockers depends on knowing this.
            if (!board.Inside(x, y) || board.IsHole(x, y) || board.IsStone(x, y)) {
                continue;
            }
            const int next = board.Index(x, y);
            if (!reached[next]) {
                // Marked when queued, not when taken out, so a cell enters the queue at most once
                // and the loop ends.
                reached[next] = true;
                open.push_back(next);
            }
        }
    }
    return reached;
}

// Gathers everything in two passes: one over cells for the counts and layers, then one down each
// column for the two facts that depend on what lies above or below a cell.
BoardContents Survey(const BoardView& board) {
    BoardContents contents;
    const std::vector<bool> reached = ReachableCells(board);
    for (int i = 0; i < board.Cells(); ++i) {
        const LevelTileData& tile = board.At(i);
        // Holes are left out before the cover count, so a cover set on a hole cannot help to meet
        // a goal.
        if (tile.TileType == TileType::Hole) {
            continue;
        }
        // Counted before the switch on the tile, because a cover lies under whatever piece the
        // cell holds: ice beneath a waffle counts as ice and the waffle as a blocker.
        ++contents.covers[ToIndex(tile.SlotType)];
        if (tile.SlotType == SlotType::Ice) {
            contents.iceLayers.push_back(tile.Level);
        }
        switch (tile.TileType) {
            case TileType::Blocker:
                ++contents.blockers[ToIndex(tile.BlockerType)];
                contents.reachableBlockers[ToIndex(tile.BlockerType)] += reached[i] ? 1 : 0;
                // Only a waffle's Level is taken as its number of layers; any other blocker is
                // counted as one hit.
                contents.blockerLayers[ToIndex(tile.BlockerType)].push_back(
                    tile.BlockerType == BlockerType::Waffle ? tile.Level : 1);
                break;
            case TileType::Collectible:
                ++contents.collectibles[ToIndex(tile.CollectibleType)];
                break;
            case TileType::Basket:
                contents.baskets.push_back(tile.Level);
                break;
            case TileType::TimeBomb:
                contents.timeBombs.push_back(tile.Level);
                break;
            case TileType::Butterfly:
                ++contents.butterflies;
                break;
            default:
                break;
        }
    }
    // Each column is walked from row 0 downwards, so `above` tells whether a cell that is not a
    // hole has been passed, and `lowest` ends as the last such cell.
    for (int x = 0; x < board.Width(); ++x) {
        bool above = false;
        int lowest = -1;
        for (int y = 0; y < board.Height(); ++y) {
            const int cell = board.Index(x, y);
            // Tested before `above` is updated, so a stone does not count as the cell above
            // itself: a stone that is the topmost cell of its column traps nothing. The index
            // comparison keeps the smallest cell index over all columns, whichever column is
            // walked first.
            if (board.IsStone(x, y) && above &&
                (contents.trappingStone < 0 || cell < contents.trappingStone)) {
                contents.trappingStone = cell;
            }
            if (!board.IsHole(x, y)) {
                above = true;
                lowest = cell;
            }
        }
        // `lowest` stays -1 for a column made only of holes, and the test for it must come first
        // to keep At from being called with -1.
        if (lowest >= 0 && IsPlain(board.At(lowest)) &&
            board.At(lowest).SlotType != SlotType::Ice) {
            contents.butterflyColumn = true;
        }
    }
    return contents;
}

// Hits needed to finish the `amount` easiest of the given pieces (counters or layers).
int EasiestHits(std::vector<int> counters, int amount) {
    std::sort(counters.begin(), counters.end());
    const auto end = counters.begin() + std::min<std::size_t>(counters.size(), amount);
    return std::accumulate(counters.begin(), end, 0);
}

class GoalChecker {
public:
    // The board is needed only for the survey and is not kept. The level and the report are held
    // by reference and must outlive the checker.
    GoalChecker(const LevelData& level, const BoardView& board, Report& report)
        : level_(level), contents_(Survey(board)), report_(report) {}

    void Run() {
        const std::size_t count = level_.Goals.size();
        if (count == 0) {
            // An empty list makes one entry only: the loop below has nothing to do and CheckTotals
            // then sums to zero.
            report_.Add("Goals", "is empty; a level without goals is won before its first move");
        } else if (count > static_cast<std::size_t>(kMaxGoals)) {
            // Too many goals does not stop the run; the surplus goals are checked like the others.
            report_.Add("Goals", "has " + std::to_string(count) +
                                     " entries; the goals panel shows " +
                                     std::to_string(kMaxGoals));
        }
        for (std::size_t i = 0; i < count; ++i) {
            CheckOne(i, level_.Goals[i]);
            // Looking only at earlier goals visits each pair once and puts the report on the later
            // one. Three goals with one target give three entries: 1 against 0, then 2 against 0
            // and 2 against 1.
            for (std::size_t j = 0; j < i; ++j) {
                if (SameTarget(level_.Goals[i], level_.Goals[j])) {
                    report_.Add(GoalField(i), "asks for the same pieces as " + GoalField(j));
                }
            }
        }
        CheckTotals();
    }

private:
    // Compares only the field that the goal's type uses, so leftover values in the other fields
    // make no difference. Goals of different types are never the same target, even CollectTiles
    // and CollectRandomTiles.
    static bool SameTarget(const LevelGoalData& a, const LevelGoalData& b) {
        if (a.Type != b.Type) {
            return false;
        }
        switch (a.Type) {
            case GoalType::CollectTiles:
                return a.ColorTileType == b.ColorTileType;
            case GoalType::CollectRandomTiles:
                return a.RandomColorTileType == b.RandomColorTileType;
            case GoalType::CollectSlots:
                return a.SlotType == b.SlotType;
            case GoalType::CollectBlockers:
                return a.BlockerType == b.BlockerType;
            case GoalType::CollectCollectibles:
                return a.CollectibleType == b.CollectibleType;
            default:  // baskets, time bombs and butterflies of any colour count for every such goal
                return true;
        }
    }

    void Fail(std::size_t goal, std::string_view field, std::string reason) {
        report_.Add(GoalField(goal) + "." + std::string(field), std::move(reason));
    }

    // Reports a goal that asks for more than the board starts with, for kinds whose goal can only
    // be met from the starting pieces. It does not end the checks of that goal, so a workload
    // report may follow. The note is added to the message only when given.
    void AtMostOnBoard(std::size_t goal, int amount, int present, std::string_view what,
                       std::string_view note = {}) {
        if (amount > present) {
            std::string reason = "is " + std::to_string(amount) + ", but the board has " +
                                 std::to_string(present) + " " + std::string(what);
            if (!note.empty()) {
                reason += "; " + std::string(note);
            }
            Fail(goal, "Amount", reason);
        }
    }

    // Plausibility against the moves; skipped when Moves itself is wrong (already reported).
    void Workload(std::size_t goal, int hits) {
        if (level_.Moves >= 1 && hits > kHitsPerMove * level_.Moves) {
            Fail(goal, "Amount",
                 "needs about " + std::to_string(hits) + " hits in " +
                     std::to_string(level_.Moves) + " moves; more than " +
                     std::to_string(kHitsPerMove) + " a move is not plausible");
        }
    }

    void CheckOne(std::size_t i, const LevelGoalData& goal) {
        // Ends the checks of this goal, since the later ones compare and sum the amount on the
        // assumption that it is positive.
        if (goal.Amount < 1) {
            Fail(i, "Amount", "is " + std::to_string(goal.Amount) + "; must be at least 1");
            return;
        }
        switch (goal.Type) {
            case GoalType::CollectTiles:
                if (!HasColor(level_, goal.ColorTileType)) {
                    Fail(i, "ColorTileType",
                         "is " + Named(goal.ColorTileType) +
                             ", which is not among AvailableColors; no such tile ever appears");
                }
                break;
            case GoalType::CollectRandomTiles:
                // The value is a position in AvailableColors counted from zero, so with 4 colours
                // the entries 0 to 3 pass and 4 is reported. How many tiles are asked for is
                // judged later, in CheckTotals.
                if (static_cast<std::size_t>(goal.RandomColorTileType) >=
                    level_.AvailableColors.size()) {
                    Fail(i, "RandomColorTileType",
                         "is " + Named(goal.RandomColorTileType) + ", but the level has " +
                             std::to_string(level_.AvailableColors.size()) + " colours");
                }
                break;
            case GoalType::CollectSlots:
                CheckSlots(i, goal);
                break;
            case GoalType::CollectBlockers:
                CheckBlockers(i, goal);
                break;
            case GoalType::CollectCollectibles:
                CheckCollectibles(i, goal);
                break;
            case GoalType::CollectFood:
                Fail(i, "Type", "is CollectFood (5), a reserved type that nothing counts");
                break;
            case GoalType::CollectBasket:
                AtMostOnBoard(i, goal.Amount, static_cast<int>(contents_.baskets.size()),
                              "baskets");
                // Counts the hits of the baskets with the lowest counters, the most favourable
                // choice a player has. Baskets at 2, 5 and 3 with an amount of 2 need 2 + 3 = 5
                // hits.
                Workload(i, EasiestHits(contents_.baskets, goal.Amount));
                break;
            case GoalType::CollectTimeBomb:
                AtMostOnBoard(i, goal.Amount, static_cast<int>(contents_.timeBombs.size()),
                              "time bombs");
                Workload(i, EasiestHits(contents_.timeBombs, goal.Amount));
                break;
            case GoalType::CollectButterfly:
                if (!contents_.butterflyColumn) {
                    Fail(i, "Type",
                         "asks for butterflies, but no column ends in a plain tile without ice, "
                         "so no new butterfly can appear");
                }
                // New butterflies can appear during play, so the amount is held against the moves
                // and not against the starting board. With 20 moves, 10 butterflies pass and 11
                // are reported, as 22 moves exceed 20.
                if (level_.Moves >= 1 && goal.Amount * kMovesPerButterfly > level_.Moves) {
                    Fail(i, "Amount",
                         "is " + std::to_string(goal.Amount) + " butterflies in " +
                             std::to_string(level_.Moves) + " moves; each takes about " +
                             std::to_string(kMovesPerButterfly) + " moves to catch");
                }
                break;
        }
    }

    // Normal and Root are refused whatever the amount. The other covers are compared with the
    // starting board first and then with the moves.
    void CheckSlots(std::size_t i, const LevelGoalData& goal) {
        const int present = contents_.covers[ToIndex(goal.SlotType)];
        switch (goal.SlotType) {
            case SlotType::Normal:
                Fail(i, "SlotType", "is Normal (0); name the cover to collect");
                break;
            case SlotType::Root:
                Fail(i, "SlotType",
                     "is Root (4); a hit turns a root into a plot, so roots are never "
                     "collected: ask for Plot instead");
                break;
            case SlotType::Plot:
                AtMostOnBoard(i, goal.Amount, present, "Plot cells",
                              "plots that grow or come from roots add to the goal as they appear, "
                              "so only the starting plots bring it down");
                // A plot is counted as one hit, so the amount itself is the workload; jelly is
                // treated the same way below.
                Workload(i, goal.Amount);
                break;
            case SlotType::Ice:
                AtMostOnBoard(i, goal.Amount, present, "Ice cells");
                // Ice differs from the other covers in having layers. With layers 1, 1 and 3, an
                // amount of 2 needs 2 hits and an amount of 3 needs 5.
                Workload(i, EasiestHits(contents_.iceLayers, goal.Amount));
                break;
            case SlotType::Jelly:
                AtMostOnBoard(i, goal.Amount, present, "Jelly cells");
                Workload(i, goal.Amount);
                break;
        }
    }

    // Three tests follow one another: enough blockers of the type, enough of them within reach,
    // and enough moves for their layers.
    void CheckBlockers(std::size_t i, const LevelGoalData& goal) {
        const BlockerType type = goal.BlockerType;
        if (type == BlockerType::None) {
            Fail(i, "BlockerType", "is None (0); name the blocker to collect");
            return;
        }
        const std::string what = std::string(EnumName(type)) + " blockers";
        if (type == BlockerType::Spawner) {
            AtMostOnBoard(i, goal.Amount, contents_.blockers[ToIndex(type)], what,
                          "spawners that spread or come from honey vases add to the goal as they "
                          "appear, so only the starting spawners bring it down");
        } else {
            AtMostOnBoard(i, goal.Amount, contents_.blockers[ToIndex(type)], what);
        }
        const int reachable = contents_.reachableBlockers[ToIndex(type)];
        // Stones are exempt because the fill never enters them and their reachable count is
        // therefore zero. The test against the total avoids a second report for a shortage already
        // named above: with 6 waffles of which 4 are reachable, an amount of 4 passes, 5 is
        // reported here and 7 only by AtMostOnBoard.
        if (type != BlockerType::Stone && goal.Amount <= contents_.blockers[ToIndex(type)] &&
            goal.Amount > reachable) {
            Fail(i, "Amount",
                 "is " + std::to_string(goal.Amount) + ", but only " + std::to_string(reachable) +
                     " " + what +
                     " can be reached by a chain; holes and stones wall the others in");
        }
        // The list also holds walled-in blockers, so the sum is a lower bound on the work and can
        // fall below what the reachable ones need.
        Workload(i, EasiestHits(contents_.blockerLayers[ToIndex(type)], goal.Amount));
    }

    void CheckCollectibles(std::size_t i, const LevelGoalData& goal) {
        if (goal.CollectibleType == CollectibleType::None) {
            Fail(i, "CollectibleType", "is None (0); name the ingredient to collect");
            return;
        }
        // There is no upper limit from the starting board here, because the refill can supply the
        // rest. If 3 are present and 5 are asked for, 2 must come from the refill, and only then
        // does a trapping stone matter.
        const int present = contents_.collectibles[ToIndex(goal.CollectibleType)];
        // The refill drops ingredients into any column, and while two of a kind are out it
        // drops no more: two caught on stones would end the goal.
        if (goal.Amount > present && contents_.trappingStone >= 0) {
            Fail(i, "Amount",
                 "needs " + std::to_string(goal.Amount - present) + " " +
                     std::string(EnumName(goal.CollectibleType)) +
                     " from the refill, which drops them into any column, and one falling onto "
                     "the Stone at " +
                     CellField(contents_.trappingStone) +
                     " would stay there: chains never break stones");
        }
    }

    // Limits over all goals of a kind: the same moves serve every one of them.
    void CheckTotals() {
        // Without a valid number of moves there is no limit to compare with.
        if (level_.Moves < 1) {
            return;
        }
        // Tile goals and ingredient goals get no comparison with the moves in CheckOne, so a
        // single goal of either kind is judged here as well as several together.
        int tiles = 0;
        int ingredients = 0;
        // The report goes to the last goal of the kind. The starting value 0 is never used as
        // such: a sum above the positive limits below needs at least one goal that has set the
        // index.
        std::size_t lastTiles = 0;
        std::size_t lastIngredients = 0;
        for (std::size_t i = 0; i < level_.Goals.size(); ++i) {
            const LevelGoalData& goal = level_.Goals[i];
            if (goal.Type == GoalType::CollectTiles || goal.Type == GoalType::CollectRandomTiles) {
                tiles += goal.Amount;
                lastTiles = i;
            } else if (goal.Type == GoalType::CollectCollectibles) {
                ingredients += goal.Amount;
                lastIngredients = i;
            }
        }
        // With 10 moves the limit is 40, so tile goals of 25 and 20 make 45 and are reported on
        // the second, though each alone would pass.
        if (tiles > kHitsPerMove * level_.Moves) {
            Fail(lastTiles, "Amount",
                 "brings the tile goals to " + std::to_string(tiles) + " tiles in " +
                     std::to_string(level_.Moves) + " moves; more than " +
                     std::to_string(kHitsPerMove) + " a move is not plausible");
        }
        // With 10 moves, 5 ingredients in all pass and 6 are reported, as they would take about 12
        // moves.
        if (ingredients * kMovesPerCollectible > level_.Moves) {
            Fail(lastIngredients, "Amount",
                 "brings the ingredient goals to " + std::to_string(ingredients) + " in " +
                     std::to_string(level_.Moves) + " moves; each takes about " +
                     std::to_string(kMovesPerCollectible) + " moves to bring down");
        }
    }

    const LevelData& level_;
    // Filled by the constructor and only read afterwards, so the order in which goals are checked
    // does not affect their results.
    BoardContents contents_;
    Report& report_;
};

}  // namespace

void CheckGoals(const LevelData& level, const BoardView& board, Report& report) {
    GoalChecker(level, board, report).Run();
}

}  // namespace cf::board::checks
