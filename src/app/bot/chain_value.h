#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "app/bot/bot_board.h"
#include "app/bot/chain_finder.h"

namespace cf::bot {

// What a move is expected to bring, read off the board before it: the falls and refills that
// follow are not foreseen, so it is an estimate.
struct MoveValue {
    // Weighted goal units: tiles of goal colours, covers and blockers hit, ingredients brought
    // down, baskets filled, what caught boosters blast included.
    double goals = 0.0;
    // The move meets every goal that is still open.
    bool wins = false;
    // A booster the chain leaves, worth part of what its blast would bring today.
    double boosterMade = 0.0;
    // Pieces the move takes off the board: each stirs the board and scores a little.
    int cleared = 0;
    double total = 0.0;
};

// What a move did to each cell, as the evaluator reckoned it.
struct CellEffects {
    enum : std::uint8_t { kUntouched = 0, kEmptied = 1, kHit = 2 };
    std::vector<std::uint8_t> cells;
    // Hits taken by blockers and ice.
    std::vector<std::uint8_t> hits;
    // Goal units per goal.
    std::vector<double> units;
};

// The cells each booster blasts on boards of one shape (size and holes), worked out once: the
// boards a search foresees keep the shape of the board it starts from.
class BoosterAreas {
public:
    // Forgets what it knew when `board` has another shape than the boards before.
    void Fit(const BotBoard& board);
    const std::vector<int>& Of(const BotBoard& board, board::BoosterType type, int index);

private:
    int width_ = -1;
    std::vector<std::uint8_t> holes_;
    std::vector<std::vector<int>> areas_;  // by type, then cell
    std::vector<std::uint8_t> known_;
};

class MoveEvaluator {
public:
    // `areas` may be shared between evaluators of boards of one shape; without it the evaluator
    // keeps its own.
    explicit MoveEvaluator(const BotBoard& board, BoosterAreas* areas = nullptr);
    // One that values nothing until Reset.
    explicit MoveEvaluator(BoosterAreas* areas);
    MoveEvaluator(const MoveEvaluator&) = delete;
    MoveEvaluator& operator=(const MoveEvaluator&) = delete;

    // Values moves on `board` from now on (it must outlive them), as a new evaluator would: a
    // search that looks at many boards keeps the buffers of one.
    void Reset(const BotBoard& board);

    // A chain in swipe order.
    MoveValue Chain(std::span<const int> cells);
    // Chain(cells) where its total may reach `floor`; below it, the value without the booster
    // the chain leaves when even the best booster could not lift the chain to `floor` (its
    // total then below `floor` too). For the best of many chains: keeps no effects.
    MoveValue ChainAbove(std::span<const int> cells, double floor);
    // The greatest of `floor` and the totals Chain() gives these chains, exactly; a chain's
    // booster is valued only when its bound could still beat the best so far.
    double BestTotal(const ChainList& chains, double floor);
    // An effect (a powerup) on these cells: each cell hit by itself, boosters in it set off.
    MoveValue Effect(std::span<const int> cells);
    // Of the last Chain or Effect (not ChainAbove).
    const CellEffects& LastEffects() const { return last_; }

private:
    enum class Gain : std::uint8_t {
        Tile,
        Slot,
        Blocker,
        Collectible,
        Basket,
        TimeBomb,
        Butterfly
    };

    struct Tally {
        std::vector<double> units;  // per goal
        int cleared = 0;
    };

    static constexpr std::size_t kGains = static_cast<std::size_t>(Gain::Butterfly) + 1;
    // Goals matched by each gain and subtype below these, as bit masks.
    static constexpr std::size_t kMaskedSubtypes = 16;
    static constexpr std::size_t kMaskedGoals = 32;

    // The subtype of `gain` that `goal` counts, or one of these.
    static constexpr int kNoSubtype = std::numeric_limits<int>::min();
    static constexpr int kAnySubtype = kNoSubtype + 1;
    static int GoalSubtype(const BotGoal& goal, Gain gain);
    static bool Matches(const BotGoal& goal, Gain gain, int subtype);
    void FindGoalMasks();
    void ClearHitsAndSetOff();
    void Begin();
    void Count(Tally& tally, Gain gain, int subtype, double amount) const;
    // False when ice took the hit and the piece under it stays.
    bool CoverHit(Tally& tally, int index);
    // HitCell, with a short path for the plain tiles most hits land on.
    void Hit(Tally& tally, int index, bool chain, int& absorb);
    void HitCell(Tally& tally, int index, bool chain, int& absorb);
    void BlockerHit(Tally& tally, int index);
    void Blast(Tally& tally, board::BoosterType type, int index, int depth);
    // The cells a booster of `type` at `index` blasts, worked out once per evaluator.
    const std::vector<int>& Area(board::BoosterType type, int index);
    // No booster of `type` left at `end` is worth more.
    double BoosterMadeBound(board::BoosterType type, int end);
    // What a booster could bring by reaching these cells.
    double BoundOver(const std::vector<int>& reach) const;
    // How many of these cells a hit could bring `goal` something from.
    int ServingCount(const BotGoal& goal, const std::vector<int>& cells) const;
    void FindChainBlockers();
    void AddChainBlockers(int index);
    void IngredientsMoved(Tally& tally) const;
    double Worth(const Tally& tally, bool& wins) const;
    double BoosterMadeWorth(std::span<const int> cells);
    void KeepEffects();
    // The caught boosters go off, ingredients fall, and the move's worth is summed.
    MoveValue Finish(std::span<const int> caught, bool keepEffects);
    MoveValue ChainWithoutBooster(std::span<const int> cells, bool keepEffects);
    MoveValue Value(std::span<const int> cells, double floor, bool keepEffects);

    const BotBoard* board_ = nullptr;
    std::vector<double> unitWorth_;
    // By type, then cell: what no booster left there can be worth more than.
    std::vector<double> bounds_;
    std::vector<std::uint8_t> boundKnown_;
    std::vector<std::uint8_t> reach_;
    std::vector<int> reachStack_;
    Tally tally_;
    std::vector<std::uint8_t> cleared_;
    std::vector<std::uint8_t> blockerHits_;
    std::vector<std::uint8_t> setOff_;
    // Written since last cleared.
    bool hitsDirty_ = false;
    bool setOffDirty_ = false;
    std::vector<int> chainBlockers_;
    CellEffects last_;
    std::vector<int> collectibles_;
    // The pieces under each ingredient (holes and empty cells left out) as one run a
    // collectible, belowEnds_[k] past the k-th's, and how many empty cells lie under it.
    std::vector<int> belowCells_;
    std::vector<std::size_t> belowEnds_;
    std::vector<int> belowEmpty_;
    std::vector<std::uint32_t> goalMasks_;
    // What a chain through a cell must know of it first.
    static constexpr std::uint8_t kCounter = 1;   // a basket or time bomb: takes its share first
    static constexpr std::uint8_t kBooster = 2;   // a tile holding boosters
    static constexpr std::uint8_t kTimeBomb = 4;  // sets off a bomb when it goes
    std::vector<std::uint8_t> traits_;
    bool anyChainBlockers_ = false;
    // Tiles under no cover, and the goals each serves.
    std::vector<std::uint8_t> plain_;
    std::vector<std::uint32_t> plainGoals_;
    std::vector<int> blockersBeside_;         // four a cell, -1 past the last
    std::vector<std::uint8_t> chainBlocker_;  // a blocker a chain beside it hits
    BoosterAreas ownAreas_;
    BoosterAreas* areas_;
    // The boosters a move catches itself, and those its blasts catch (a stack over the depths).
    std::vector<int> caught_;
    std::vector<int> blastCaught_;
    // BestTotal's chains that leave a booster: the bound of each, and its index.
    std::vector<std::pair<double, std::size_t>> candidates_;
    // Plain tiles with no blocker beside: a chain of these alone adds whole units in any order,
    // so its value without a booster depends on its cells, not their order.
    std::vector<std::uint8_t> orderFree_;
    // Such chains' totals by their cells, for one BestTotal (entries of older stamps are free).
    struct SetTotal {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        std::uint32_t stamp = 0;
        double total = 0.0;
    };
    std::vector<SetTotal> setTotals_;
    std::uint32_t stamp_ = 0;
    // The entry for an order-free chain through these cells: its total when the stamp is
    // current, else a free slot to fill.
    SetTotal& SetSlot(std::uint64_t low, std::uint64_t high);
};

}  // namespace cf::bot
