/*
 * Turns a draft into a complete level: values the draft sets are kept, and the rest are estimated
 * or taken from defaults by level number. Goals are converted to moves, moves with spare room
 * become the limit, and both feed the star scores, so the limit has to be settled before the
 * stars. Colours come last, written over tiles already copied into the level, and are the one part
 * that draws from the random generator.
 */
#include "finish.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "board/level_mechanics.h"

namespace cf::levelgen {
namespace {

using board::GoalType;
using board::LevelGoalData;
using board::TileType;

// Rounds to the nearest multiple, halves away from zero: 12.5 with step 5 gives 15. Small values
// can round to 0, so callers that need a minimum apply it themselves.
int RoundTo(double value, int step) {
    return static_cast<int>(std::lround(value / step)) * step;
}

// Hits to finish the `amount` easiest pieces the predicate picks, one hit per layer or counter.
template <class Pick>
int EasiestHits(const LevelDraft& draft, int amount, Pick pick) {
    std::vector<int> hits;
    for (const DraftCell& cell : draft.cells) {
        if (const int h = pick(cell.tile); h > 0) {
            hits.push_back(h);
        }
    }
    std::sort(hits.begin(), hits.end());
    // Cutting the ascending list keeps the cheapest pieces: hits 3, 1, 2 with amount 2 add up to 1
    // + 2 = 3. When the board holds fewer pieces than the goal asks for, only those present are
    // counted.
    hits.resize(std::min<std::size_t>(hits.size(), amount));
    return std::accumulate(hits.begin(), hits.end(), 0);
}

// Rough moves one goal takes on its own.
double GoalMoves(const LevelDraft& draft, const LevelGoalData& goal) {
    // Fewer than three colours are treated as three. A move is taken to yield 8 / colours tiles of
    // one colour, so with four colours a goal of 20 takes 10 moves.
    const double colors = static_cast<double>(std::max<std::size_t>(draft.colors.size(), 3));
    const double amount = goal.Amount;
    switch (goal.Type) {
        case GoalType::CollectTiles:
        case GoalType::CollectRandomTiles:
            return amount / (8.0 / colors);
        case GoalType::CollectSlots:
            if (goal.SlotType == board::SlotType::Ice) {
                // Each ice level is one hit, and a move is taken to land two of them.
                return EasiestHits(draft, goal.Amount,
                                   [](const auto& t) {
                                       return t.SlotType == board::SlotType::Ice ? t.Level : 0;
                                   }) /
                       2.0;
            }
            if (goal.SlotType == board::SlotType::Plot) {
                return amount / 1.4 + 2;
            }
            return amount / 2.2;
        case GoalType::CollectBlockers:
            if (goal.BlockerType == board::BlockerType::Spawner) {
                return amount + 3;
            }
            return EasiestHits(draft, goal.Amount,
                               [&](const auto& t) {
                                   if (t.TileType != TileType::Blocker ||
                                       t.BlockerType != goal.BlockerType) {
                                       return 0;
                                   }
                                   // Only waffles need a hit per layer; other blockers of the
                                   // goal's type count as one.
                                   return t.BlockerType == board::BlockerType::Waffle ? t.Level : 1;
                               }) /
                   1.8;
        case GoalType::CollectCollectibles:
            return amount * 1.5 + draft.height * 0.3;
        case GoalType::CollectBasket:
        case GoalType::CollectTimeBomb: {
            const TileType kind =
                goal.Type == GoalType::CollectBasket ? TileType::Basket : TileType::TimeBomb;
            // Counter values are hits here, plus half a move per piece: two baskets at 8 cost 16 /
            // 3.2 + 1 = 6 moves.
            return EasiestHits(draft, goal.Amount,
                               [&](const auto& t) { return t.TileType == kind ? t.Level : 0; }) /
                       3.2 +
                   amount * 0.5;
        }
        case GoalType::CollectButterfly:
            return amount * 2.0 + 2;
        case GoalType::CollectFood:
            // Adds nothing to the estimate, so a level with this goal alone falls back on the
            // minimum number of moves.
            break;
    }
    return 0;
}

// Connected cells of one permutation entry, counting diagonals, as a chain does.
int PatchSize(const std::vector<int>& entries, int width, int height, int start) {
    std::vector<int> stack{start};
    std::vector<bool> seen(entries.size(), false);
    // Cells are marked when pushed, not when popped, so none is stacked or counted twice.
    seen[start] = true;
    int size = 0;
    while (!stack.empty()) {
        const int cell = stack.back();
        stack.pop_back();
        ++size;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = cell % width + dx;
                const int y = cell / width + dy;
                // Checking x and y separately stops a patch from wrapping from the end of one row
                // to the start of the next.
                if (x < 0 || y < 0 || x >= width || y >= height) {
                    continue;
                }
                const int next = x + y * width;
                if (!seen[next] && entries[next] == entries[start]) {
                    seen[next] = true;
                    stack.push_back(next);
                }
            }
        }
    }
    return size;
}

// Picks the permutation entry of every picked tile, keeping same-coloured patches small so the
// opening has chains to find but no ready-made long ones.
void PickColors(const LevelDraft& draft, board::LevelData& level, Rng& rng) {
    constexpr int kLargestPatch = 3;
    constexpr int kTries = 8;
    const int colors = static_cast<int>(draft.colors.size());
    // -1 stands for a cell without an entry: a hole, another piece, or a picked tile not reached
    // yet. It never equals a picked entry, so patches stop there.
    std::vector<int> entries(draft.cells.size(), -1);
    // Fixed tiles are entered before any picking, so a pick also sees the fixed neighbours below
    // and to the right of it.
    for (std::size_t i = 0; i < draft.cells.size(); ++i) {
        const board::LevelTileData& tile = draft.cells[i].tile;
        if (tile.TileType == TileType::RandomColor && !draft.cells[i].pickColor) {
            entries[i] = static_cast<int>(tile.RandomColorTileType);
        }
    }
    for (std::size_t i = 0; i < draft.cells.size(); ++i) {
        if (!draft.cells[i].pickColor) {
            continue;
        }
        int best = 0;
        int bestPatch = 0;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            entries[i] = rng.Below(colors);
            const int patch = PatchSize(entries, draft.width, draft.height, static_cast<int>(i));
            // Keeps the smallest patch seen, and the loop ends early once one has three cells or
            // fewer. A pick that joins two earlier patches is measured by the joined size. After
            // eight failed tries a larger patch is accepted.
            if (attempt == 0 || patch < bestPatch) {
                best = entries[i];
                bestPatch = patch;
            }
            if (patch <= kLargestPatch) {
                break;
            }
        }
        // The last try need not be the best one, and later cells measure their patches against
        // this entry.
        entries[i] = best;
        level.Tiles[i].RandomColorTileType = static_cast<board::RandomColorTileType>(best);
    }
}

bool IsTutorialLevel(int number) {
    return std::any_of(std::begin(board::kMechanicIntroductions),
                       std::end(board::kMechanicIntroductions),
                       [&](const auto& intro) { return intro.tutorial && intro.level == number; });
}

}  // namespace

// The longest goal counts in full and the others at 40 percent: goals of 10, 6 and 4 moves give 10
// + 0.4 * 10 = 14. No goals give 0.
double EstimateMovesUsed(const LevelDraft& draft) {
    double longest = 0;
    double total = 0;
    for (const LevelGoalData& goal : draft.goals) {
        const double moves = GoalMoves(draft, goal);
        longest = std::max(longest, moves);
        total += moves;
    }
    // Goals share moves: one chain can clear jelly and fill a basket.
    return longest + 0.4 * (total - longest);
}

int EstimateMoves(const LevelDraft& draft, double factor) {
    int ingredients = 0;
    int butterflies = 0;
    for (const LevelGoalData& goal : draft.goals) {
        if (goal.Type == GoalType::CollectCollectibles) {
            ingredients += goal.Amount;
        } else if (goal.Type == GoalType::CollectButterfly) {
            butterflies += goal.Amount;
        }
    }
    // The multiplier falls in a straight line from 1.75 at level 1 to 1.25 at level 200, before
    // the factor is applied.
    const double spare = (1.75 - 0.5 * (draft.number - 1) / 199.0) * factor;
    int moves = static_cast<int>(std::lround(EstimateMovesUsed(draft) * spare)) + 3;
    // Ingredients and butterflies need two moves apiece plus three, however low the estimate is.
    moves = std::max({moves, 2 * ingredients + 3, 2 * butterflies + 3});
    const int fewest = draft.number <= 20 ? 20 : draft.number <= 60 ? 18 : 16;
    // The cap comes after the minimums above and wins over them: 20 ingredients would ask for 43
    // moves but get 40.
    return std::clamp(moves, fewest, 40);
}

std::array<int, 3> EstimateStars(double movesUsed, int moves, int colors, bool award,
                                 const ScoreTuning& tuning) {
    // The usual chain gets shorter as colours are added.
    const double chain = colors <= 3 ? 5.0 : colors == 4 ? 4.3 : colors == 5 ? 3.8 : 3.5;
    // The second term grows with the square of the chain: at length 5 it adds 5 * 5 * 4 = 100
    // points to the tile scores.
    const double perMove = tuning.defaultTileScore * chain + 5.0 * chain * (chain - 1.0);
    // A real player takes a third longer than the estimate.
    const double used = std::min<double>(moves, movesUsed * 1.35);
    const double play = used * perMove;
    // Each move left becomes a line booster that clears about six tiles.
    const double bonus =
        award ? (moves - used) * (tuning.endGameBoosterScore + 6.0 * tuning.superTileScore) : 0.0;
    // The first star ignores the bonus, and the next two count on more and more of it. The floors
    // keep the three scores at least 50 apart even when rounding would merge them: a play score of
    // 0 without a bonus gives 50, 100, 150.
    const int one = std::max(50, RoundTo(0.5 * play, 50));
    const int two = std::max(one + 50, RoundTo(0.85 * play + 0.35 * bonus, 50));
    const int three = std::max(two + 50, RoundTo(1.1 * play + 0.7 * bonus, 50));
    return {one, two, three};
}

int DefaultCoins(int number) {
    // Runs from 10 coins at level 1 to 50 at level 200, in steps of 5. The two extras below can
    // both apply.
    int coins = RoundTo(10.0 + 40.0 * (number - 1) / 199.0, 5);
    if (number % 10 == 0) {
        coins += 10;
    }
    if (IsTutorialLevel(number)) {
        coins += 10;
    }
    return coins;
}

PowerupFlags DefaultPowerups(int number) {
    // The order must match the fields of PowerupFlags: hammer, rolling pin, magic wand.
    return {number >= 5, number >= 14, number >= 21};
}

bool DefaultAward(int number) {
    return number >= 3;
}

board::LevelData FinishLevel(const LevelDraft& draft, const ScoreTuning& tuning, Rng& rng) {
    board::LevelData level;
    level.Number = draft.number;
    level.Width = draft.width;
    level.Height = draft.height;
    level.Moves = draft.moves ? *draft.moves : EstimateMoves(draft, draft.movesFactor);
    const bool award = draft.award.value_or(DefaultAward(draft.number));
    // Uses the level's final move limit, so moves set by the draft also shift the estimated stars.
    const auto stars = draft.stars
                           ? *draft.stars
                           : EstimateStars(EstimateMovesUsed(draft), level.Moves,
                                           static_cast<int>(draft.colors.size()), award, tuning);
    level.Star1Score = stars[0];
    level.Star2Score = stars[1];
    level.Star3Score = stars[2];
    level.RewardCoins = draft.coins.value_or(DefaultCoins(draft.number));
    const PowerupFlags powerups = draft.powerups.value_or(DefaultPowerups(draft.number));
    level.IsHammerAvailable = powerups.hammer;
    level.IsRollingPinAvailable = powerups.rollingPin;
    level.IsMagicWandAvailable = powerups.magicWand;
    level.EndGameAward = award;
    // The tiles must be in place, in draft order, before PickColors writes to them by index.
    for (const DraftCell& cell : draft.cells) {
        level.Tiles.push_back(cell.tile);
    }
    PickColors(draft, level, rng);
    level.Goals = draft.goals;
    level.AvailableColors = draft.colors;
    return level;
}

}  // namespace cf::levelgen
