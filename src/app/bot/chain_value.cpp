#include "app/bot/chain_value.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace cf::bot {
namespace {

using board::BoosterType;
using board::GoalType;

// A goal's units share this much, so a goal of few pieces values each piece more.
constexpr double kGoalWorth = 100.0;
// Meeting a goal, and meeting the last one (the level is won on the spot).
constexpr double kGoalMetBonus = 30.0;
constexpr double kWinBonus = 10000.0;
// A booster left on the board still needs a chain to set it off.
constexpr double kBoosterMadeShare = 0.4;
constexpr double kBoosterMadeBase = 4.0;
// Every piece cleared stirs the board and scores.
constexpr double kClearedWorth = 0.5;
// Reaction depth followed through boosters caught in blasts.
constexpr int kMaxBlastDepth = 4;
// Bringing an ingredient only part of the way down.
constexpr double kPartialFallShare = 0.6;
constexpr std::size_t kBoosterTypes = static_cast<std::size_t>(BoosterType::Bomb) + 1;

int Layers(const BotCell& cell) {
    return std::max(1, cell.level);
}

bool HasBooster(const BotCell& cell) {
    return cell.kind == PieceKind::Tile && !cell.boosters.empty();
}

}  // namespace

void BoosterAreas::Fit(const BotBoard& board) {
    const bool same = width_ == board.width && holes_.size() == board.cells.size() &&
                      std::equal(holes_.begin(), holes_.end(), board.cells.begin(),
                                 [](std::uint8_t hole, const BotCell& cell) {
                                     return (hole != 0) == (cell.kind == PieceKind::Hole);
                                 });
    if (same) {
        return;
    }
    width_ = board.width;
    holes_.clear();
    for (const BotCell& cell : board.cells) {
        holes_.push_back(cell.kind == PieceKind::Hole ? 1 : 0);
    }
    areas_.assign(kBoosterTypes * board.cells.size(), {});
    known_.assign(areas_.size(), 0);
}

const std::vector<int>& BoosterAreas::Of(const BotBoard& board, BoosterType type, int index) {
    const std::size_t slot =
        static_cast<std::size_t>(type) * board.cells.size() + static_cast<std::size_t>(index);
    if (known_[slot] == 0) {
        AppendBoosterArea(board, type, board.X(index), board.Y(index), areas_[slot]);
        known_[slot] = 1;
    }
    return areas_[slot];
}

MoveEvaluator::MoveEvaluator(const BotBoard& board, BoosterAreas* areas)
    : board_(board), areas_(areas != nullptr ? areas : &ownAreas_) {
    for (const BotGoal& goal : board.goals) {
        unitWorth_.push_back(kGoalWorth / std::max(1, goal.amount));
    }
    tally_.units.resize(board.goals.size());
    cleared_.resize(board.cells.size());
    blockerHits_.resize(board.cells.size());
    setOff_.resize(board.cells.size());
    for (int index = 0; index < static_cast<int>(board.cells.size()); ++index) {
        const BotCell& cell = board.At(index);
        if (cell.kind == PieceKind::Collectible) {
            collectibles_.push_back(index);
        }
    }
    areas_->Fit(board);
    bounds_.resize(kBoosterTypes * board.cells.size());
    boundKnown_.resize(bounds_.size());
    FindChainBlockers();
    FindGoalMasks();
    traits_.assign(board.cells.size(), 0);
    for (std::size_t i = 0; i < board.cells.size(); ++i) {
        const BotCell& cell = board.cells[i];
        if (cell.kind == PieceKind::Basket || cell.kind == PieceKind::TimeBomb) {
            traits_[i] |= kCounter;
        }
        if (HasBooster(cell)) {
            traits_[i] |= kBooster;
        }
    }
    plain_.assign(board.cells.size(), 0);
    plainGoals_.assign(board.cells.size(), 0);
    for (std::size_t i = 0; i < board.cells.size() && board.goals.size() <= kMaskedGoals; ++i) {
        const BotCell& cell = board.cells[i];
        if (cell.kind == PieceKind::Tile && cell.cover == board::SlotType::Normal) {
            plain_[i] = 1;
            const auto colour = static_cast<std::size_t>(cell.color);
            plainGoals_[i] =
                cell.unknown || colour >= kMaskedSubtypes
                    ? 0
                    : goalMasks_[static_cast<std::size_t>(Gain::Tile) * kMaskedSubtypes + colour];
        }
    }
}

// Whether a hit on `cell` can bring `goal` anything: a superset of what HitCell and the hits it
// leads to count.
bool MoveEvaluator::CanServe(const BotCell& cell, const BotGoal& goal) {
    switch (goal.type) {
        case GoalType::CollectTiles:
        case GoalType::CollectRandomTiles:
            return cell.kind == PieceKind::Tile && cell.color == goal.color;
        case GoalType::CollectSlots:
            return cell.cover == goal.slot ||
                   (cell.cover == board::SlotType::Root && goal.slot == board::SlotType::Plot);
        case GoalType::CollectBlockers:
            return cell.kind == PieceKind::Blocker && cell.blocker == goal.blocker;
        case GoalType::CollectCollectibles:
            return cell.kind == PieceKind::Collectible && cell.collectible == goal.collectible;
        case GoalType::CollectBasket:
            return cell.kind == PieceKind::Basket;
        case GoalType::CollectTimeBomb:
            return cell.kind == PieceKind::TimeBomb;
        case GoalType::CollectButterfly:
            return cell.kind == PieceKind::Butterfly;
        default:
            return false;
    }
}

double MoveEvaluator::BoosterMadeBound(BoosterType type, int end) {
    const std::size_t slot =
        static_cast<std::size_t>(type) * board_.cells.size() + static_cast<std::size_t>(end);
    if (boundKnown_[slot] != 0) {
        return bounds_[slot];
    }
    // Every cell the blast can reach, through whatever boosters and time bombs it may set off
    // (at any depth: more than the blast reaches). Over a whole move each cell brings each goal
    // at most one unit (ice, layers and counters share one out) and clears at most one piece.
    reach_.assign(board_.cells.size(), 0);
    reachStack_.clear();
    const auto visit = [&](BoosterType blast, int at) {
        for (const int cell : Area(blast, at)) {
            if (reach_[static_cast<std::size_t>(cell)] == 0) {
                reach_[static_cast<std::size_t>(cell)] = 1;
                reachStack_.push_back(cell);
            }
        }
    };
    visit(type, end);
    for (std::size_t i = 0; i < reachStack_.size(); ++i) {
        const int cell = reachStack_[i];
        const BotCell& piece = board_.At(cell);
        if (HasBooster(piece)) {
            for (const BoosterType booster : piece.boosters) {
                visit(booster, cell);
            }
        }
        if (piece.kind == PieceKind::TimeBomb) {
            visit(BoosterType::Bomb, cell);
        }
    }
    const auto reached = static_cast<double>(reachStack_.size());
    double goalWorth = 0.0;
    for (std::size_t g = 0; g < board_.goals.size(); ++g) {
        const BotGoal& goal = board_.goals[g];
        if (goal.remaining <= 0) {
            continue;
        }
        int serving = 0;
        for (const int cell : reachStack_) {
            serving += CanServe(board_.At(cell), goal) ? 1 : 0;
        }
        const auto remaining = static_cast<double>(goal.remaining);
        goalWorth += std::min(remaining, static_cast<double>(serving)) * unitWorth_[g] +
                     (serving + 1e-9 >= remaining ? kGoalMetBonus : 0.0);
    }
    // The margin covers rounding.
    bounds_[slot] =
        kBoosterMadeBase + kBoosterMadeShare * (goalWorth + kClearedWorth * reached) + 1.0;
    boundKnown_[slot] = 1;
    return bounds_[slot];
}

const std::vector<int>& MoveEvaluator::Area(BoosterType type, int index) {
    return areas_->Of(board_, type, index);
}

void MoveEvaluator::ClearHitsAndSetOff() {
    // Most boards have no blockers, ice or boosters, and a move there writes neither.
    if (hitsDirty_) {
        std::fill(blockerHits_.begin(), blockerHits_.end(), 0);
        hitsDirty_ = false;
    }
    if (setOffDirty_) {
        std::fill(setOff_.begin(), setOff_.end(), 0);
        setOffDirty_ = false;
    }
}

void MoveEvaluator::Begin() {
    std::fill(tally_.units.begin(), tally_.units.end(), 0.0);
    tally_.cleared = 0;
    std::fill(cleared_.begin(), cleared_.end(), 0);
    ClearHitsAndSetOff();
    chainBlockers_.clear();
}

bool MoveEvaluator::Matches(const BotGoal& goal, Gain gain, int subtype) {
    switch (gain) {
        case Gain::Tile:
            return (goal.type == GoalType::CollectTiles ||
                    goal.type == GoalType::CollectRandomTiles) &&
                   static_cast<int>(goal.color) == subtype;
        case Gain::Slot:
            return goal.type == GoalType::CollectSlots && static_cast<int>(goal.slot) == subtype;
        case Gain::Blocker:
            return goal.type == GoalType::CollectBlockers &&
                   static_cast<int>(goal.blocker) == subtype;
        case Gain::Collectible:
            return goal.type == GoalType::CollectCollectibles &&
                   static_cast<int>(goal.collectible) == subtype;
        case Gain::Basket:
            return goal.type == GoalType::CollectBasket;
        case Gain::TimeBomb:
            return goal.type == GoalType::CollectTimeBomb;
        case Gain::Butterfly:
            return goal.type == GoalType::CollectButterfly;
    }
    return false;
}

void MoveEvaluator::FindGoalMasks() {
    goalMasks_.assign(kGains * kMaskedSubtypes, 0);
    if (board_.goals.size() > kMaskedGoals) {
        return;
    }
    for (std::size_t gain = 0; gain < kGains; ++gain) {
        for (std::size_t subtype = 0; subtype < kMaskedSubtypes; ++subtype) {
            for (std::size_t g = 0; g < board_.goals.size(); ++g) {
                if (Matches(board_.goals[g], static_cast<Gain>(gain), static_cast<int>(subtype))) {
                    goalMasks_[gain * kMaskedSubtypes + subtype] |= std::uint32_t{1} << g;
                }
            }
        }
    }
}

void MoveEvaluator::Count(Tally& tally, Gain gain, int subtype, double amount) const {
    if (board_.goals.size() <= kMaskedGoals && subtype >= 0 &&
        subtype < static_cast<int>(kMaskedSubtypes)) {
        for (std::uint32_t mask = goalMasks_[static_cast<std::size_t>(gain) * kMaskedSubtypes +
                                             static_cast<std::size_t>(subtype)];
             mask != 0; mask &= mask - 1) {
            tally.units[static_cast<std::size_t>(std::countr_zero(mask))] += amount;
        }
        return;
    }
    for (std::size_t g = 0; g < board_.goals.size(); ++g) {
        if (Matches(board_.goals[g], gain, subtype)) {
            tally.units[g] += amount;
        }
    }
}

bool MoveEvaluator::CoverHit(Tally& tally, int index) {
    const BotCell& cell = board_.At(index);
    switch (cell.cover) {
        case board::SlotType::Normal:
            return true;
        case board::SlotType::Ice: {
            // Each hit is a share of breaking it; the piece under it waits.
            const int thickness = std::max(1, cell.iceLevel);
            if (blockerHits_[static_cast<std::size_t>(index)] < thickness) {
                ++blockerHits_[static_cast<std::size_t>(index)];
                hitsDirty_ = true;
                Count(tally, Gain::Slot, static_cast<int>(board::SlotType::Ice), 1.0 / thickness);
            }
            return false;
        }
        case board::SlotType::Root:
            // It turns into a plot, which then wants a hit of its own.
            Count(tally, Gain::Slot, static_cast<int>(board::SlotType::Plot), 0.3);
            return true;
        default:
            Count(tally, Gain::Slot, static_cast<int>(cell.cover), 1.0);
            return true;
    }
}

inline void MoveEvaluator::Hit(Tally& tally, int index, bool chain, int& absorb) {
    const auto at = static_cast<std::size_t>(index);
    if (cleared_[at] == 0 && plain_[at] != 0) {
        // What HitCell comes to for a tile under no cover.
        for (std::uint32_t mask = plainGoals_[at]; mask != 0; mask &= mask - 1) {
            tally.units[static_cast<std::size_t>(std::countr_zero(mask))] += 1.0;
        }
        cleared_[at] = 1;
        ++tally.cleared;
        return;
    }
    HitCell(tally, index, chain, absorb);
}

void MoveEvaluator::HitCell(Tally& tally, int index, bool chain, int& absorb) {
    const auto at = static_cast<std::size_t>(index);
    if (cleared_[at] != 0) {
        return;
    }
    const BotCell& cell = board_.At(index);
    switch (cell.kind) {
        case PieceKind::Hole:
        case PieceKind::Empty:
            return;
        case PieceKind::Blocker:
            if (!chain) {
                BlockerHit(tally, index);
            }
            return;
        case PieceKind::Collectible:
            // Hits never take an ingredient; the cover under it still breaks.
            CoverHit(tally, index);
            cleared_[at] = 2;
            return;
        default:
            break;
    }
    if (!CoverHit(tally, index)) {
        cleared_[at] = 2;
        return;
    }
    switch (cell.kind) {
        case PieceKind::Tile:
            if (!cell.unknown) {
                Count(tally, Gain::Tile, static_cast<int>(cell.color), 1.0);
            }
            break;
        case PieceKind::Butterfly:
            Count(tally, Gain::Butterfly, 0, 1.0);
            break;
        case PieceKind::Basket:
        case PieceKind::TimeBomb: {
            const int need = std::max(1, cell.level);
            const int take = chain ? absorb : 1;
            const Gain gain = cell.kind == PieceKind::Basket ? Gain::Basket : Gain::TimeBomb;
            if (chain) {
                absorb = std::max(0, absorb - need);
            }
            if (take < need) {
                Count(tally, gain, 0, static_cast<double>(take) / need);
                cleared_[at] = 2;
                return;
            }
            Count(tally, gain, 0, 1.0);
            if (cell.kind == PieceKind::TimeBomb) {
                cleared_[at] = 1;
                ++tally.cleared;
                Blast(tally, BoosterType::Bomb, index, 1);
                return;
            }
            break;
        }
        default:
            break;
    }
    cleared_[at] = 1;
    ++tally.cleared;
}

void MoveEvaluator::BlockerHit(Tally& tally, int index) {
    const auto at = static_cast<std::size_t>(index);
    const BotCell& cell = board_.At(index);
    const int layers = Layers(cell);
    if (blockerHits_[at] >= layers) {
        return;
    }
    ++blockerHits_[at];
    hitsDirty_ = true;
    Count(tally, Gain::Blocker, static_cast<int>(cell.blocker), 1.0 / layers);
    if (blockerHits_[at] == layers) {
        // A broken honey vase leaves a spawner in its cell.
        if (cell.blocker == board::BlockerType::HoneyVase) {
            Count(tally, Gain::Blocker, static_cast<int>(board::BlockerType::Spawner), -1.0);
        } else {
            cleared_[at] = 1;
        }
        ++tally.cleared;
    }
}

void MoveEvaluator::Blast(Tally& tally, BoosterType type, int index, int depth) {
    // This blast's catches sit on top of the stack; deeper blasts push theirs above and take
    // them off again.
    const std::size_t caughtFrom = blastCaught_.size();
    int absorb = 1;
    for (const int cell : Area(type, index)) {
        const BotCell& piece = board_.At(cell);
        if (cell != index && HasBooster(piece)) {
            if (setOff_[static_cast<std::size_t>(cell)] == 0 && depth < kMaxBlastDepth) {
                setOff_[static_cast<std::size_t>(cell)] = 1;
                setOffDirty_ = true;
                blastCaught_.push_back(cell);
            }
            continue;
        }
        Hit(tally, cell, false, absorb);
    }
    const std::size_t caughtTo = blastCaught_.size();
    for (std::size_t i = caughtFrom; i < caughtTo; ++i) {
        const std::vector<BoosterType>& boosters = board_.At(blastCaught_[i]).boosters;
        for (auto it = boosters.rbegin(); it != boosters.rend(); ++it) {
            Blast(tally, *it, blastCaught_[i], depth + 1);
        }
    }
    blastCaught_.resize(caughtFrom);
}

void MoveEvaluator::FindChainBlockers() {
    // A chain through a cell hits the blockers beside it, unless a root holds the cell.
    blockersBeside_.assign(board_.cells.size() * 4, -1);
    for (int index = 0; index < static_cast<int>(board_.cells.size()); ++index) {
        if (board_.At(index).cover == board::SlotType::Root) {
            continue;
        }
        const int x = board_.X(index);
        const int y = board_.Y(index);
        const int offsets[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        int* beside = &blockersBeside_[static_cast<std::size_t>(index) * 4];
        for (const auto& offset : offsets) {
            if (!board_.Contains(x + offset[0], y + offset[1])) {
                continue;
            }
            const int next = board_.Index(x + offset[0], y + offset[1]);
            const BotCell& cell = board_.At(next);
            if (cell.kind == PieceKind::Blocker && cell.blocker != board::BlockerType::None &&
                cell.blocker != board::BlockerType::Stone) {
                *beside++ = next;
                anyChainBlockers_ = true;
            }
        }
    }
}

void MoveEvaluator::AddChainBlockers(int index) {
    if (!anyChainBlockers_) {
        return;
    }
    const int* beside = &blockersBeside_[static_cast<std::size_t>(index) * 4];
    for (int i = 0; i < 4 && beside[i] >= 0; ++i) {
        if (std::find(chainBlockers_.begin(), chainBlockers_.end(), beside[i]) ==
            chainBlockers_.end()) {
            chainBlockers_.push_back(beside[i]);
        }
    }
}

void MoveEvaluator::IngredientsMoved(Tally& tally) const {
    for (const int index : collectibles_) {
        const BotCell& cell = board_.At(index);
        int below = 0;
        int freed = 0;
        for (int y = board_.Y(index) + 1; y < board_.height; ++y) {
            const int under = board_.Index(board_.X(index), y);
            if (board_.At(under).kind == PieceKind::Hole) {
                continue;
            }
            ++below;
            if (cleared_[static_cast<std::size_t>(under)] == 1 ||
                board_.At(under).kind == PieceKind::Empty) {
                ++freed;
            }
        }
        if (below == 0) {
            continue;
        }
        const double share = freed >= below ? 1.0 : kPartialFallShare * freed / below;
        if (share > 0.0) {
            Count(tally, Gain::Collectible, static_cast<int>(cell.collectible), share);
        }
    }
}

double MoveEvaluator::Worth(const Tally& tally, bool& wins) const {
    double worth = 0.0;
    bool anyOpen = false;
    bool allMet = true;
    for (std::size_t g = 0; g < board_.goals.size(); ++g) {
        const int remaining = board_.goals[g].remaining;
        if (remaining <= 0) {
            continue;
        }
        anyOpen = true;
        const double units = tally.units[g];
        worth +=
            std::clamp(units, -static_cast<double>(remaining), static_cast<double>(remaining)) *
            unitWorth_[g];
        if (units + 1e-9 >= remaining) {
            worth += kGoalMetBonus;
        } else {
            allMet = false;
        }
    }
    wins = anyOpen && allMet;
    if (wins) {
        worth += kWinBonus;
    }
    return worth;
}

double MoveEvaluator::BoosterMadeWorth(std::span<const int> cells) {
    BoosterType type = BoosterType::Horizontal;
    if (!MakesBooster(board_.boosterLengths, static_cast<int>(cells.size()), type)) {
        return 0.0;
    }
    // Today's board around the chain's last cell, without the cells the chain empties.
    for (std::uint8_t& cleared : cleared_) {
        cleared = cleared == 1 ? 1 : 0;
    }
    std::fill(tally_.units.begin(), tally_.units.end(), 0.0);
    tally_.cleared = 0;
    ClearHitsAndSetOff();
    chainBlockers_.clear();
    Blast(tally_, type, cells.back(), 1);
    bool wins = false;
    const double worth = Worth(tally_, wins) - (wins ? kWinBonus : 0.0);
    return kBoosterMadeBase + kBoosterMadeShare * (worth + kClearedWorth * tally_.cleared);
}

void MoveEvaluator::KeepEffects() {
    last_.cells = cleared_;
    last_.hits = blockerHits_;
    last_.units = tally_.units;
}

MoveValue MoveEvaluator::Chain(std::span<const int> cells) {
    return Value(cells, -std::numeric_limits<double>::infinity(), true);
}

MoveValue MoveEvaluator::ChainAbove(std::span<const int> cells, double floor) {
    return Value(cells, floor, false);
}

MoveValue MoveEvaluator::Value(std::span<const int> cells, double floor, bool keepEffects) {
    MoveValue value = ChainWithoutBooster(cells, keepEffects);
    BoosterType type = BoosterType::Horizontal;
    if (MakesBooster(board_.boosterLengths, static_cast<int>(cells.size()), type) &&
        value.total + BoosterMadeBound(type, cells.back()) < floor) {
        return value;
    }
    value.boosterMade = BoosterMadeWorth(cells);
    value.total += value.boosterMade;
    return value;
}

MoveValue MoveEvaluator::ChainWithoutBooster(std::span<const int> cells, bool keepEffects) {
    Begin();
    int absorb = static_cast<int>(cells.size());
    for (const int cell : cells) {
        absorb -= traits_[static_cast<std::size_t>(cell)] & kCounter;
    }
    caught_.clear();
    for (const int cell : cells) {
        AddChainBlockers(cell);
        if ((traits_[static_cast<std::size_t>(cell)] & kBooster) != 0) {
            setOff_[static_cast<std::size_t>(cell)] = 1;
            setOffDirty_ = true;
            caught_.push_back(cell);
            continue;
        }
        Hit(tally_, cell, true, absorb);
    }
    for (const int blocker : chainBlockers_) {
        BlockerHit(tally_, blocker);
    }
    return Finish(caught_, keepEffects);
}

MoveValue MoveEvaluator::Effect(std::span<const int> cells) {
    Begin();
    caught_.clear();
    int absorb = 1;
    for (const int cell : cells) {
        if (HasBooster(board_.At(cell))) {
            if (setOff_[static_cast<std::size_t>(cell)] == 0) {
                setOff_[static_cast<std::size_t>(cell)] = 1;
                setOffDirty_ = true;
                caught_.push_back(cell);
            }
            continue;
        }
        Hit(tally_, cell, false, absorb);
    }
    return Finish(caught_, true);
}

MoveValue MoveEvaluator::Finish(std::span<const int> caught, bool keepEffects) {
    for (const int cell : caught) {
        for (auto it = board_.At(cell).boosters.rbegin(); it != board_.At(cell).boosters.rend();
             ++it) {
            Blast(tally_, *it, cell, 1);
        }
    }
    IngredientsMoved(tally_);
    if (keepEffects) {
        KeepEffects();
    }
    MoveValue value;
    value.cleared = tally_.cleared;
    value.goals = Worth(tally_, value.wins);
    value.total = value.goals + kClearedWorth * value.cleared;
    return value;
}

}  // namespace cf::bot
