#include "placement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace cf::levelgen {
namespace {

using board::BlockerType;
using board::GoalType;
using board::LevelGoalData;
using board::LevelTileData;
using board::SlotType;
using board::TileType;

// `y` counts down from the top row. In most lists here `x` lies in the left half and the cell also
// stands for its mirror; `PlaceIngredients` is different and lists cells over the full width, each
// for itself.
struct Cell {
    int x;
    int y;
};

// A pattern grows with k; it is asked about the left half (x up to the mirror) only.
using Pattern = std::function<bool(const Canvas&, int x, int y, int k)>;

// Half steps are intended: a width of 9 gives 4.0, the middle column, while a width of 8 gives
// 3.5, between two columns. Distances from here are therefore equal on both sides.
double CentreX(const Canvas& c) {
    return (c.Width() - 1) / 2.0;
}
double CentreY(const Canvas& c) {
    return (c.Height() - 1) / 2.0;
}

const std::vector<Pattern>& CoverPatterns() {
    static const std::vector<Pattern> patterns = {
        // bottom rows
        [](const Canvas& c, int, int y, int k) { return y >= c.Height() - k; },
        // diamond in the middle
        [](const Canvas& c, int x, int y, int k) {
            // With k = 1 this is the centre and its four neighbours on a 9 by 9 board, but the
            // middle four cells on 8 by 8.
            return std::abs(x - CentreX(c)) + std::abs(y - CentreY(c)) <= k;
        },
        // frame round the edge, thickening
        [](const Canvas& c, int x, int y, int k) {
            // The right edge is missing because only left-half cells are asked about. The frame is
            // one cell thick for k from 1 to 4, two for 5 to 8, and so on.
            const int edge = std::min({x, y, c.Height() - 1 - y});
            return edge < (k + 3) / 4;
        },
        // checkerboard over a widening middle band
        [](const Canvas& c, int x, int y, int k) {
            return (x + y) % 2 == 0 && std::abs(y - CentreY(c)) <= k / 2.0;
        },
        // a cross through the middle
        [](const Canvas& c, int x, int y, int k) {
            // On a width of 9 the upright bar is one column for k up to 3 and three columns from k
            // = 4.
            return std::abs(x - CentreX(c)) <= k / 4.0 || std::abs(y - CentreY(c)) <= k / 4.0;
        },
        // a block in the middle
        [](const Canvas& c, int x, int y, int k) {
            return std::abs(x - CentreX(c)) <= k / 3.0 && std::abs(y - CentreY(c)) <= k / 2.0;
        },
        // alternate columns from the bottom
        [](const Canvas& c, int x, int y, int k) {
            return x % 2 == 1 && y >= c.Height() - 1 - k / 2;
        },
    };
    return patterns;
}

const std::vector<Pattern>& BlockerPatterns() {
    static const std::vector<Pattern> patterns = {
        // a band across the middle, widening downwards
        [](const Canvas& c, int, int y, int k) {
            // The band starts just above the middle and gains a row every six steps: at height 9
            // it is row 3 for k up to 6, then rows 3 and 4.
            const int top = c.Height() / 2 - 1;
            return y >= top && y < top + (k + 5) / 6;
        },
        // a band on the bottom rows
        [](const Canvas& c, int, int y, int k) { return y >= c.Height() - (k + 5) / 6; },
        // a ring round the middle, open at the top so the refill reaches inside
        [](const Canvas& c, int x, int y, int k) {
            const double r = 1 + k / 8.0;
            const double d = std::max(std::abs(x - CentreX(c)), std::abs(y - CentreY(c)));
            const bool gate = y < CentreY(c) && std::abs(x - CentreX(c)) < 1;
            // The two bounds on `d` keep the ring one cell thick as it grows. On a 9 by 9 board k
            // = 1 gives r = 1.125, so just the cells at distance 1 match: eight of them, less the
            // gate cell above the centre. The ring moves out to distance 2 at k = 8.
            return d <= r && d > r - 1 && !gate;
        },
        // a pyramid rising from the bottom middle
        [](const Canvas& c, int x, int y, int k) {
            const int rows = (k + 3) / 4;
            const int row = y - (c.Height() - rows);
            // `row` is 0 at the tip. The extra half makes the rows 1, 3, 5 cells wide on odd
            // boards and 2, 4, 6 on even ones.
            return row >= 0 && std::abs(x - CentreX(c)) <= row + 0.5;
        },
        // scattered pairs on every other row
        [](const Canvas& c, int x, int y, int k) {
            // `y / 2` shifts the columns by one from one used row to the next: x is 2, 5 in row 2
            // and 1, 4 in row 4.
            return y >= 2 && y % 2 == 0 && (x + y / 2) % 3 == 0 && y >= c.Height() - 1 - k / 2;
        },
        // two-by-two blocks near the sides
        [](const Canvas& c, int x, int y, int k) {
            // Every four steps add a block above, three rows higher, and the `% 3` test leaves the
            // row between blocks empty. At height 9, k = 5 gives top = 4 and marks rows 4, 5, 7
            // and 8.
            const int top = c.Height() - 2 - ((k - 1) / 4) * 3;
            return x >= 1 && x <= 2 && y >= top && y <= top + 1 + ((k - 1) / 4) * 3 &&
                   (y - top) % 3 != 2;
        },
    };
    return patterns;
}

// Left-half cells a pattern marks that are free (with their mirror) for the purpose.
std::vector<Cell> Marked(const Canvas& c, const Pattern& pattern, int k, bool blocker) {
    std::vector<Cell> cells;
    for (int y = blocker ? 1 : 0; y < c.Height(); ++y) {
        // `x <= Mirror(x)` runs through the left half and includes the middle column of an odd
        // board, which is its own mirror.
        for (int x = 0; x <= c.Mirror(x); ++x) {
            if (pattern(c, x, y, k) && c.FreePair(x, y, blocker)) {
                cells.push_back({x, y});
            }
        }
    }
    return cells;
}

// Turns left-half cells into board cells: a middle-column cell counts once, any other twice.
// Targets and goal amounts are in board cells, so list sizes must not be used for them.
int CellCount(const Canvas& c, const std::vector<Cell>& cells) {
    int count = 0;
    for (const Cell& cell : cells) {
        count += cell.x == c.Mirror(cell.x) ? 1 : 2;
    }
    return count;
}

// Rows keep two cells a chain can pass through, so no wall of blockers cuts the board in two.
bool RowsStayOpen(const Canvas& c, const std::vector<Cell>& cells) {
    std::vector<int> open(c.Height());
    // Works on a copy of the row counts, so a list can be tried without changing the canvas. All
    // rows are tested, not just those that would gain a blocker: a row that already has fewer than
    // two open cells rejects every list, even an empty one.
    for (int y = 0; y < c.Height(); ++y) {
        open[y] = c.OpenInRow(y);
    }
    for (const Cell& cell : cells) {
        open[cell.y] -= cell.x == c.Mirror(cell.x) ? 1 : 2;
    }
    return std::all_of(open.begin(), open.end(), [](int n) { return n >= 2; });
}

// At most this share of the playable cells holds blockers, so chains have room.
constexpr double kMostBlocked = 0.4;
// At most this share of the free cells lies under a blocker, where the refill cannot reach until
// the blocker breaks: a frame of blockers would seal its middle.
constexpr double kMostUnfed = 0.25;

// Room for chains and refill once `cells` hold blockers too.
bool LeavesRoom(const Canvas& c, const std::vector<Cell>& cells) {
    std::vector<bool> blocked(static_cast<std::size_t>(c.Width()) * c.Height(), false);
    int blockers = 0;
    const auto block = [&](int x, int y) {
        if (!blocked[x + y * c.Width()]) {
            blocked[x + y * c.Width()] = true;
            ++blockers;
        }
    };
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            if (c.Tile(x, y).TileType == TileType::Blocker) {
                block(x, y);
            }
        }
    }
    for (const Cell& cell : cells) {
        block(cell.x, cell.y);
        block(c.Mirror(cell.x), cell.y);
    }
    int open = 0;
    int unfed = 0;
    for (int x = 0; x < c.Width(); ++x) {
        bool covered = false;
        for (int y = 0; y < c.Height(); ++y) {
            if (c.IsHole(x, y)) {
                continue;
            }
            if (blocked[x + y * c.Width()]) {
                covered = covered || c.Tile(x, y).BlockerType != BlockerType::Stone;
                continue;
            }
            ++open;
            unfed += covered ? 1 : 0;
        }
    }
    return blockers <= kMostBlocked * c.Playable() && unfed <= kMostUnfed * open;
}

// The smallest k at which the pattern reaches the target, or the nearest it comes.
std::vector<Cell> Grow(const Canvas& c, const Pattern& pattern, int target, bool blocker) {
    std::vector<Cell> last;
    for (int k = 1; k <= 24; ++k) {
        std::vector<Cell> cells = Marked(c, pattern, k, blocker);
        if (blocker && (!RowsStayOpen(c, cells) || !LeavesRoom(c, cells))) {
            break;
        }
        last = std::move(cells);
        if (CellCount(c, last) >= target) {
            break;
        }
    }
    return last;
}

bool Fits(int count, int target) {
    return count >= target * 2 / 3 && count <= target * 3 / 2 + 2;
}

// The motifs in the order given, then the general patterns in random order: the first that
// comes near the target wins; failing that, the nearest.
std::vector<Cell> GrowMotif(const Canvas& c, Rng& rng, const std::vector<Motif>& motifs,
                            const std::vector<Pattern>& general, int target, bool blocker,
                            std::string& used) {
    std::vector<std::pair<const char*, const Pattern*>> order;
    for (const Motif& motif : motifs) {
        order.push_back({motif.name, &motif.marks});
    }
    std::vector<int> shuffled(general.size());
    for (std::size_t i = 0; i < shuffled.size(); ++i) {
        shuffled[i] = static_cast<int>(i);
    }
    rng.Shuffle(shuffled);
    for (const int p : shuffled) {
        order.push_back({"scattered", &general[p]});
    }
    std::vector<Cell> best;
    used = "none";
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& [name, pattern] = order[i];
        std::vector<Cell> cells = Grow(c, *pattern, target, blocker);
        const int count = CellCount(c, cells);
        // A motif may stray further from the target than a general pattern: its look matters more.
        const bool motif = i < motifs.size();
        if (motif ? count >= std::max(4, target / 2) && count <= target * 8 / 5 + 2
                  : Fits(count, target)) {
            used = name;
            return cells;
        }
        if (std::abs(count - target) < std::abs(CellCount(c, best) - target)) {
            best = std::move(cells);
            used = name;
        }
    }
    return best;
}

// The four neighbours are on the board and neither holes nor blockers.
bool OpenAround(const Canvas& c, int x, int y) {
    constexpr int kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& step : kSteps) {
        const int nx = x + step[0];
        const int ny = y + step[1];
        if (!c.Inside(nx, ny) || c.IsHole(nx, ny) || c.Tile(nx, ny).TileType == TileType::Blocker) {
            return false;
        }
    }
    return true;
}

LevelGoalData Goal(GoalType type) {
    LevelGoalData goal;
    goal.Type = type;
    return goal;
}

int Layers(Rng& rng, int maxLayers) {
    // With a single layer no random number is drawn, so the generator's later draws are not
    // shifted.
    return maxLayers <= 1 ? 1 : rng.Between(1, maxLayers);
}

// Free left-half cells in the given rows, shuffled.
std::vector<Cell> FreeCells(const Canvas& c, Rng& rng, int top, int bottom, bool blocker) {
    std::vector<Cell> cells;
    for (int y = std::max(top, 0); y <= std::min(bottom, c.Height() - 1); ++y) {
        for (int x = 0; x <= c.Mirror(x); ++x) {
            if (c.FreePair(x, y, blocker)) {
                cells.push_back({x, y});
            }
        }
    }
    rng.Shuffle(cells);
    return cells;
}

// Picks spread-out cells (no two touching) until `count` cells are covered with mirrors; for
// blockers, only while every row keeps two open cells.
std::vector<Cell> Spread(const Canvas& c, const std::vector<Cell>& candidates, int count,
                         bool blocker) {
    std::vector<Cell> chosen;
    int covered = 0;
    for (const Cell& cell : candidates) {
        if (covered >= count) {
            break;
        }
        const int weight = cell.x == c.Mirror(cell.x) ? 1 : 2;
        if (covered + weight > count && covered > 0) {
            continue;
        }
        const bool touching = std::any_of(chosen.begin(), chosen.end(), [&](const Cell& o) {
            const int dx = std::min(std::abs(o.x - cell.x), std::abs(c.Mirror(o.x) - cell.x));
            return std::abs(o.y - cell.y) <= 1 && dx <= 1;
        });
        if (touching) {
            continue;
        }
        chosen.push_back(cell);
        if (blocker && (!RowsStayOpen(c, chosen) || !LeavesRoom(c, chosen))) {
            chosen.pop_back();
            continue;
        }
        covered += weight;
    }
    return chosen;
}

}  // namespace

std::optional<LevelGoalData> PlaceCovers(Canvas& canvas, Rng& rng, SlotType slot, int target,
                                         int maxLayers, const std::vector<Motif>& motifs,
                                         std::string& used) {
    const std::vector<Cell> cells =
        GrowMotif(canvas, rng, motifs, CoverPatterns(), target, false, used);
    if (CellCount(canvas, cells) < 4) {
        return std::nullopt;
    }
    for (const Cell& cell : cells) {
        canvas.SetCoverPair(cell.x, cell.y, slot,
                            slot == SlotType::Ice ? Layers(rng, maxLayers) : 0);
    }
    LevelGoalData goal = Goal(GoalType::CollectSlots);
    goal.SlotType = slot;
    goal.Amount = CellCount(canvas, cells);
    return goal;
}

std::optional<LevelGoalData> PlaceBlockers(Canvas& canvas, Rng& rng, BlockerType type, int target,
                                           int maxLayers, const std::vector<Motif>& motifs,
                                           std::string& used) {
    std::vector<Cell> cells;
    if (type == BlockerType::Spawner || type == BlockerType::HoneyVase) {
        // Honey spreads and vases turn into honey: a few, apart from each other.
        cells = Spread(canvas, FreeCells(canvas, rng, 1, canvas.Height() - 2, true), target, true);
        used = "spread";
    } else {
        cells = GrowMotif(canvas, rng, motifs, BlockerPatterns(), target, true, used);
    }
    if (cells.empty()) {
        return std::nullopt;
    }
    LevelTileData tile;
    tile.TileType = TileType::Blocker;
    tile.BlockerType = type;
    for (const Cell& cell : cells) {
        tile.Level = type == BlockerType::Waffle ? Layers(rng, maxLayers) : 0;
        canvas.SetPiecePair(cell.x, cell.y, tile);
    }
    LevelGoalData goal = Goal(GoalType::CollectBlockers);
    goal.BlockerType = type;
    goal.Amount = CellCount(canvas, cells);
    return goal;
}

std::optional<LevelGoalData> PlaceCounters(Canvas& canvas, Rng& rng, TileType kind, int count,
                                           int lo, int hi) {
    // A counter counts the chains next to it, so it sits in open ground where chains pass on every
    // side; a cramped corner only if the board has no open ground left.
    std::vector<Cell> free = FreeCells(canvas, rng, 2, canvas.Height() - 3, false);
    std::vector<Cell> open;
    for (const Cell& cell : free) {
        if (OpenAround(canvas, cell.x, cell.y)) {
            open.push_back(cell);
        }
    }
    std::vector<Cell> cells = Spread(canvas, open, count, false);
    if (cells.empty()) {
        cells = Spread(canvas, free, count, false);
    }
    if (cells.empty()) {
        return std::nullopt;
    }
    const auto& colors = canvas.Draft().colors;
    for (const Cell& cell : cells) {
        LevelTileData tile;
        tile.TileType = kind;
        // A pair shares its counter so the board stays even, but not its colour.
        tile.Level = rng.Between(lo, hi);
        tile.ColorTileType = rng.Pick(colors);
        canvas.SetPiece(cell.x, cell.y, tile);
        tile.ColorTileType = rng.Pick(colors);
        canvas.SetPiece(canvas.Mirror(cell.x), cell.y, tile);
    }
    LevelGoalData goal =
        Goal(kind == TileType::Basket ? GoalType::CollectBasket : GoalType::CollectTimeBomb);
    goal.Amount = CellCount(canvas, cells);
    return goal;
}

std::optional<LevelGoalData> PlaceButterflies(Canvas& canvas, Rng& rng, int onBoard, int amount) {
    // They climb a cell a move, so they start low; only one of a mirrored pair is used.
    std::vector<Cell> cells =
        FreeCells(canvas, rng, canvas.Height() - 3, canvas.Height() - 2, false);
    int placed = 0;
    LevelTileData tile;
    tile.TileType = TileType::Butterfly;
    for (const Cell& cell : cells) {
        if (placed >= onBoard) {
            break;
        }
        // Sides alternate, left for the first and right for the second, so the butterflies do not
        // gather in one half.
        const int x = placed % 2 == 0 ? cell.x : canvas.Mirror(cell.x);
        canvas.SetPiece(x, cell.y, tile);
        ++placed;
    }
    if (placed == 0) {
        return std::nullopt;
    }
    LevelGoalData goal = Goal(GoalType::CollectButterfly);
    // The goal is never below the number on the board, but it may be higher than what is placed
    // here.
    goal.Amount = std::max(amount, placed);
    return goal;
}

std::optional<LevelGoalData> PlacePlots(Canvas& canvas, Rng& rng, int count) {
    const std::vector<Cell> cells =
        Spread(canvas, FreeCells(canvas, rng, canvas.Height() / 2, canvas.Height() - 1, false),
               count, false);
    if (cells.empty()) {
        return std::nullopt;
    }
    for (const Cell& cell : cells) {
        canvas.SetCoverPair(cell.x, cell.y, SlotType::Plot);
    }
    LevelGoalData goal = Goal(GoalType::CollectSlots);
    goal.SlotType = SlotType::Plot;
    goal.Amount = CellCount(canvas, cells);
    return goal;
}

void PlaceStones(Canvas& canvas, Rng& rng, int count) {
    std::vector<Cell> candidates;
    for (int y = 1; y < canvas.Height(); ++y) {
        for (int x = 0; x <= canvas.Mirror(x); ++x) {
            // A stone qualifies only with the bottom edge or a hole directly under it. There is no
            // goal to report, so placing fewer than `count` goes unnoticed by the caller.
            const bool floor = y == canvas.Height() - 1 || canvas.IsHole(x, y + 1);
            if (floor && canvas.FreePair(x, y, true)) {
                candidates.push_back({x, y});
            }
        }
    }
    rng.Shuffle(candidates);
    LevelTileData stone;
    stone.TileType = TileType::Blocker;
    stone.BlockerType = BlockerType::Stone;
    for (const Cell& cell : Spread(canvas, candidates, count, true)) {
        canvas.SetPiecePair(cell.x, cell.y, stone);
    }
}

void PlaceRoots(Canvas& canvas, Rng& rng, int count) {
    // A root pins its tile, so it stays out of the ingredient lanes like a blocker.
    const auto cells =
        Spread(canvas, FreeCells(canvas, rng, 2, canvas.Height() - 2, true), count, false);
    for (const Cell& cell : cells) {
        canvas.SetCoverPair(cell.x, cell.y, SlotType::Root);
    }
}

// Must run before blockers and roots are placed, since they avoid only columns already marked. It
// opens one random mirrored pair, plus the middle column on odd widths.
void OpenLanes(Canvas& canvas, Rng& rng) {
    std::vector<int> columns;
    for (int x = 0; x < canvas.Mirror(x); ++x) {
        // Allows one unplayable cell at most: at height 9 a column needs 8 playable ones. If no
        // column qualifies on an even board, no lane is marked here.
        if (canvas.PlayableInColumn(x) >= canvas.Height() - 1) {
            columns.push_back(x);
        }
    }
    if (!columns.empty()) {
        const int x = rng.Pick(columns);
        canvas.MarkLane(x);
        canvas.MarkLane(canvas.Mirror(x));
    }
    if (canvas.Width() % 2 == 1) {
        canvas.MarkLane(canvas.Width() / 2);
    }
}

void PlaceIngredients(Canvas& canvas, Rng& rng, const std::vector<IngredientGoal>& ingredients,
                      std::vector<LevelGoalData>& goals) {
    std::vector<Cell> spots;
    for (int x = 0; x < canvas.Width(); ++x) {
        if (!canvas.IsLane(x)) {
            continue;
        }
        for (int y = 0; y < canvas.Height() / 2; ++y) {
            const int lowest = canvas.LowestPlayable(x);
            // The lowest playable cell is excluded, so an ingredient starts with at least one cell
            // still to fall.
            if (canvas.IsFree(x, y) && y < lowest) {
                spots.push_back({x, y});
            }
        }
    }
    rng.Shuffle(spots);
    std::size_t next = 0;
    for (const IngredientGoal& ingredient : ingredients) {
        // Amounts of 1 to 3 put one piece on the board and 4 or more put two; an amount of 0 puts
        // none.
        const int onBoard = std::min(ingredient.amount, ingredient.amount >= 4 ? 2 : 1);
        // `next` carries over between ingredients, so no spot is used twice. When spots run out
        // the remaining pieces are skipped, yet the goal is still added with its full amount.
        for (int i = 0; i < onBoard && next < spots.size(); ++i, ++next) {
            LevelTileData tile;
            tile.TileType = TileType::Collectible;
            tile.CollectibleType = ingredient.type;
            canvas.SetPiece(spots[next].x, spots[next].y, tile);
        }
        LevelGoalData goal = Goal(GoalType::CollectCollectibles);
        goal.CollectibleType = ingredient.type;
        goal.Amount = ingredient.amount;
        goals.push_back(goal);
    }
}

}  // namespace cf::levelgen
