#include "app/bot/chain_value.h"

#include <algorithm>
#include <bit>
#include <cstring>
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

// A level of zero counts as one layer, which also keeps 1 / layers finite.
int Layers(const BotCell& cell) {
    return std::max(1, cell.level);
}

// Marks are 0 (untouched), 1 (emptied) and 2 (hit, the piece stays): keeps only the 1s, eight
// at a time.
void KeepEmptied(std::vector<std::uint8_t>& marks) {
    constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= marks.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, marks.data() + i, sizeof word);
        word &= kLowBits;
        std::memcpy(marks.data() + i, &word, sizeof word);
    }
    for (; i < marks.size(); ++i) {
        marks[i] &= 1U;
    }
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

MoveEvaluator::MoveEvaluator(const BotBoard& board, BoosterAreas* areas) : MoveEvaluator(areas) {
    Reset(board);
}

MoveEvaluator::MoveEvaluator(BoosterAreas* areas) : areas_(areas != nullptr ? areas : &ownAreas_) {}

void MoveEvaluator::Reset(const BotBoard& board) {
    board_ = &board;
    const std::size_t count = board.cells.size();
    unitWorth_.clear();
    for (const BotGoal& goal : board.goals) {
        unitWorth_.push_back(kGoalWorth / std::max(1, goal.amount));
    }
    tally_.units.assign(board.goals.size(), 0.0);
    tally_.cleared = 0;
    cleared_.assign(count, 0);
    blockerHits_.assign(count, 0);
    setOff_.assign(count, 0);
    hitsDirty_ = false;
    setOffDirty_ = false;
    collectibles_.clear();
    belowCells_.clear();
    belowEnds_.clear();
    belowEmpty_.clear();
    for (int index = 0; index < static_cast<int>(count); ++index) {
        if (board.At(index).kind != PieceKind::Collectible) {
            continue;
        }
        collectibles_.push_back(index);
        int empty = 0;
        for (int y = board.Y(index) + 1; y < board.height; ++y) {
            const int under = board.Index(board.X(index), y);
            const PieceKind kind = board.At(under).kind;
            if (kind == PieceKind::Hole) {
                continue;
            }
            if (kind == PieceKind::Empty) {
                ++empty;
            } else {
                belowCells_.push_back(under);
            }
        }
        belowEnds_.push_back(belowCells_.size());
        belowEmpty_.push_back(empty);
    }
    areas_->Fit(board);
    // A bound is read only once known, so the old values may stay.
    bounds_.resize(kBoosterTypes * count);
    boundKnown_.assign(bounds_.size(), 0);
    anyChainBlockers_ = false;
    FindChainBlockers();
    FindGoalMasks();
    traits_.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const BotCell& cell = board.cells[i];
        if (cell.kind == PieceKind::Basket || cell.kind == PieceKind::TimeBomb) {
            traits_[i] |= kCounter;
        }
        if (HasBooster(cell)) {
            traits_[i] |= kBooster;
        }
        if (cell.kind == PieceKind::TimeBomb) {
            traits_[i] |= kTimeBomb;
        }
    }
    plain_.assign(count, 0);
    plainGoals_.assign(count, 0);
    orderFree_.assign(count, 0);
    for (std::size_t i = 0; i < count && board.goals.size() <= kMaskedGoals; ++i) {
        const BotCell& cell = board.cells[i];
        if (cell.kind == PieceKind::Tile && cell.cover == board::SlotType::Normal) {
            plain_[i] = 1;
            const auto colour = static_cast<std::size_t>(cell.color);
            plainGoals_[i] =
                cell.unknown || colour >= kMaskedSubtypes
                    ? 0
                    : goalMasks_[static_cast<std::size_t>(Gain::Tile) * kMaskedSubtypes + colour];
            orderFree_[i] =
                traits_[i] == 0 && (!anyChainBlockers_ || blockersBeside_[i * 4] < 0) ? 1 : 0;
        }
    }
}

double MoveEvaluator::BoosterMadeBound(BoosterType type, int end) {
    const std::size_t slot =
        static_cast<std::size_t>(type) * board_->cells.size() + static_cast<std::size_t>(end);
    if (boundKnown_[slot] != 0) {
        return bounds_[slot];
    }
    // Every cell the blast can reach, through whatever boosters and time bombs it may set off
    // (at any depth: more than the blast reaches). Over a whole move each cell brings each goal
    // at most one unit (ice, layers and counters share one out) and clears at most one piece.
    reach_.assign(board_->cells.size(), 0);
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
        const std::uint8_t traits = traits_[static_cast<std::size_t>(cell)];
        if ((traits & kBooster) != 0) {
            for (const BoosterType booster : board_->At(cell).boosters) {
                visit(booster, cell);
            }
        }
        if ((traits & kTimeBomb) != 0) {
            visit(BoosterType::Bomb, cell);
        }
    }
    bounds_[slot] = BoundOver(reachStack_);
    boundKnown_[slot] = 1;
    return bounds_[slot];
}

// A cell serves `goal` when a hit on it can bring the goal anything: a superset of what HitCell
// and the hits it leads to count.
int MoveEvaluator::ServingCount(const BotGoal& goal, const std::vector<int>& cells) const {
    const auto count = [&](auto serves) {
        int serving = 0;
        for (const int cell : cells) {
            serving += serves(board_->At(cell)) ? 1 : 0;
        }
        return serving;
    };
    switch (goal.type) {
        case GoalType::CollectTiles:
        case GoalType::CollectRandomTiles:
            return count([&](const BotCell& cell) {
                return cell.kind == PieceKind::Tile && cell.color == goal.color;
            });
        case GoalType::CollectSlots:
            return count([&](const BotCell& cell) {
                return cell.cover == goal.slot ||
                       (cell.cover == board::SlotType::Root && goal.slot == board::SlotType::Plot);
            });
        case GoalType::CollectBlockers:
            return count([&](const BotCell& cell) {
                return cell.kind == PieceKind::Blocker && cell.blocker == goal.blocker;
            });
        case GoalType::CollectCollectibles:
            return count([&](const BotCell& cell) {
                return cell.kind == PieceKind::Collectible && cell.collectible == goal.collectible;
            });
        case GoalType::CollectBasket:
            return count([](const BotCell& cell) { return cell.kind == PieceKind::Basket; });
        case GoalType::CollectTimeBomb:
            return count([](const BotCell& cell) { return cell.kind == PieceKind::TimeBomb; });
        case GoalType::CollectButterfly:
            return count([](const BotCell& cell) { return cell.kind == PieceKind::Butterfly; });
        default:
            return 0;
    }
}

double MoveEvaluator::BoundOver(const std::vector<int>& reach) const {
    const auto reached = static_cast<double>(reach.size());
    double goalWorth = 0.0;
    for (std::size_t g = 0; g < board_->goals.size(); ++g) {
        const BotGoal& goal = board_->goals[g];
        if (goal.remaining <= 0) {
            continue;
        }
        const int serving = ServingCount(goal, reach);
        const auto remaining = static_cast<double>(goal.remaining);
        goalWorth += std::min(remaining, static_cast<double>(serving)) * unitWorth_[g] +
                     (serving + 1e-9 >= remaining ? kGoalMetBonus : 0.0);
    }
    // The margin covers rounding.
    return kBoosterMadeBase + kBoosterMadeShare * (goalWorth + kClearedWorth * reached) + 1.0;
}

const std::vector<int>& MoveEvaluator::Area(BoosterType type, int index) {
    return areas_->Of(*board_, type, index);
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

int MoveEvaluator::GoalSubtype(const BotGoal& goal, Gain gain) {
    switch (gain) {
        case Gain::Tile:
            return goal.type == GoalType::CollectTiles || goal.type == GoalType::CollectRandomTiles
                       ? static_cast<int>(goal.color)
                       : kNoSubtype;
        case Gain::Slot:
            return goal.type == GoalType::CollectSlots ? static_cast<int>(goal.slot) : kNoSubtype;
        case Gain::Blocker:
            return goal.type == GoalType::CollectBlockers ? static_cast<int>(goal.blocker)
                                                          : kNoSubtype;
        case Gain::Collectible:
            return goal.type == GoalType::CollectCollectibles ? static_cast<int>(goal.collectible)
                                                              : kNoSubtype;
        case Gain::Basket:
            return goal.type == GoalType::CollectBasket ? kAnySubtype : kNoSubtype;
        case Gain::TimeBomb:
            return goal.type == GoalType::CollectTimeBomb ? kAnySubtype : kNoSubtype;
        case Gain::Butterfly:
            return goal.type == GoalType::CollectButterfly ? kAnySubtype : kNoSubtype;
    }
    return kNoSubtype;
}

bool MoveEvaluator::Matches(const BotGoal& goal, Gain gain, int subtype) {
    const int matched = GoalSubtype(goal, gain);
    return matched == kAnySubtype || (matched != kNoSubtype && matched == subtype);
}

void MoveEvaluator::FindGoalMasks() {
    goalMasks_.assign(kGains * kMaskedSubtypes, 0);
    if (board_->goals.size() > kMaskedGoals) {
        return;
    }
    for (std::size_t g = 0; g < board_->goals.size(); ++g) {
        const BotGoal& goal = board_->goals[g];
        // Matches() holds for one subtype of a gain, or for all of a gain without subtypes.
        for (std::size_t gain = 0; gain < kGains; ++gain) {
            const auto type = static_cast<Gain>(gain);
            const int subtype = GoalSubtype(goal, type);
            if (subtype == kAnySubtype) {
                for (std::size_t s = 0; s < kMaskedSubtypes; ++s) {
                    goalMasks_[gain * kMaskedSubtypes + s] |= std::uint32_t{1} << g;
                }
            } else if (subtype >= 0 && subtype < static_cast<int>(kMaskedSubtypes)) {
                goalMasks_[gain * kMaskedSubtypes + static_cast<std::size_t>(subtype)] |=
                    std::uint32_t{1} << g;
            }
        }
    }
}

void MoveEvaluator::Count(Tally& tally, Gain gain, int subtype, double amount) const {
    if (board_->goals.size() <= kMaskedGoals && subtype >= 0 &&
        subtype < static_cast<int>(kMaskedSubtypes)) {
        for (std::uint32_t mask = goalMasks_[static_cast<std::size_t>(gain) * kMaskedSubtypes +
                                             static_cast<std::size_t>(subtype)];
             mask != 0; mask &= mask - 1) {
            tally.units[static_cast<std::size_t>(std::countr_zero(mask))] += amount;
        }
        return;
    }
    for (std::size_t g = 0; g < board_->goals.size(); ++g) {
        if (Matches(board_->goals[g], gain, subtype)) {
            tally.units[g] += amount;
        }
    }
}

bool MoveEvaluator::CoverHit(Tally& tally, int index) {
    const BotCell& cell = board_->At(index);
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
    const BotCell& cell = board_->At(index);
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
    const BotCell& cell = board_->At(index);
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
        if (cell != index && (traits_[static_cast<std::size_t>(cell)] & kBooster) != 0) {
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
        const std::vector<BoosterType>& boosters = board_->At(blastCaught_[i]).boosters;
        for (auto it = boosters.rbegin(); it != boosters.rend(); ++it) {
            Blast(tally, *it, blastCaught_[i], depth + 1);
        }
    }
    blastCaught_.resize(caughtFrom);
}

void MoveEvaluator::FindChainBlockers() {
    // A chain through a cell hits the blockers beside it, unless a root holds the cell.
    const std::size_t count = board_->cells.size();
    blockersBeside_.assign(count * 4, -1);
    chainBlocker_.assign(count, 0);
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
        const BotCell& cell = board_->cells[i];
        if (cell.kind == PieceKind::Blocker && cell.blocker != board::BlockerType::None &&
            cell.blocker != board::BlockerType::Stone) {
            chainBlocker_[i] = 1;
            any = true;
        }
    }
    if (!any) {
        return;
    }
    const int width = board_->width;
    const int height = board_->height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int index = board_->Index(x, y);
            if (board_->At(index).cover == board::SlotType::Root) {
                continue;
            }
            int* beside = &blockersBeside_[static_cast<std::size_t>(index) * 4];
            // Above, below, left, right.
            const int near[4] = {y > 0 ? index - width : -1, y + 1 < height ? index + width : -1,
                                 x > 0 ? index - 1 : -1, x + 1 < width ? index + 1 : -1};
            for (const int next : near) {
                if (next >= 0 && chainBlocker_[static_cast<std::size_t>(next)] != 0) {
                    *beside++ = next;
                    anyChainBlockers_ = true;
                }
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
    std::size_t from = 0;
    for (std::size_t k = 0; k < collectibles_.size(); ++k) {
        const std::size_t to = belowEnds_[k];
        const int below = static_cast<int>(to - from) + belowEmpty_[k];
        int freed = belowEmpty_[k];
        for (std::size_t i = from; i < to; ++i) {
            freed += cleared_[static_cast<std::size_t>(belowCells_[i])] == 1 ? 1 : 0;
        }
        from = to;
        if (below == 0) {
            continue;
        }
        const double share = freed >= below ? 1.0 : kPartialFallShare * freed / below;
        if (share > 0.0) {
            Count(tally, Gain::Collectible,
                  static_cast<int>(board_->At(collectibles_[k]).collectible), share);
        }
    }
}

double MoveEvaluator::Worth(const Tally& tally, bool& wins) const {
    double worth = 0.0;
    bool anyOpen = false;
    bool allMet = true;
    for (std::size_t g = 0; g < board_->goals.size(); ++g) {
        const int remaining = board_->goals[g].remaining;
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
    if (!MakesBooster(board_->boosterLengths, static_cast<int>(cells.size()), type)) {
        return 0.0;
    }
    // Today's board around the chain's last cell, without the cells the chain empties.
    KeepEmptied(cleared_);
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
    if (MakesBooster(board_->boosterLengths, static_cast<int>(cells.size()), type) &&
        value.total + BoosterMadeBound(type, cells.back()) < floor) {
        return value;
    }
    value.boosterMade = BoosterMadeWorth(cells);
    value.total += value.boosterMade;
    return value;
}

MoveEvaluator::SetTotal& MoveEvaluator::SetSlot(std::uint64_t low, std::uint64_t high) {
    const std::size_t mask = setTotals_.size() - 1;
    std::uint64_t hash = (low ^ (high * 0x9e3779b97f4a7c15ULL)) * 0xbf58476d1ce4e5b9ULL;
    for (std::size_t slot = static_cast<std::size_t>(hash >> 32) & mask;;
         slot = (slot + 1) & mask) {
        SetTotal& entry = setTotals_[slot];
        if (entry.stamp != stamp_ || (entry.low == low && entry.high == high)) {
            return entry;
        }
    }
}

double MoveEvaluator::BestTotal(const ChainList& chains, double floor) {
    double best = floor;
    BoosterType type = BoosterType::Horizontal;
    candidates_.clear();
    // Chains over one set of cells in another order are common, and for order-free cells they
    // have one value: each set is valued once (exactly, its cells as a bit mask).
    const bool bySet = board_->cells.size() <= 128;
    if (bySet) {
        const std::size_t room = std::bit_ceil(std::max<std::size_t>(64, 2 * chains.size()));
        if (setTotals_.size() < room) {
            setTotals_.assign(room, {});
            stamp_ = 0;
        }
        if (++stamp_ == 0) {
            std::fill(setTotals_.begin(), setTotals_.end(), SetTotal{});
            stamp_ = 1;
        }
    }
    for (std::size_t i = 0; i < chains.size(); ++i) {
        const std::span<const int> cells = chains[i];
        SetTotal* known = nullptr;
        if (bySet) {
            std::uint64_t low = 0;
            std::uint64_t high = 0;
            bool orderFree = true;
            for (const int cell : cells) {
                const auto at = static_cast<unsigned>(cell);
                orderFree = orderFree && orderFree_[at] != 0;
                (at < 64 ? low : high) |= std::uint64_t{1} << (at & 63U);
            }
            if (orderFree) {
                known = &SetSlot(low, high);
                if (known->stamp != stamp_) {
                    *known = {low, high, stamp_, ChainWithoutBooster(cells, false).total};
                }
            }
        }
        const double total =
            known != nullptr ? known->total : ChainWithoutBooster(cells, false).total;
        if (MakesBooster(board_->boosterLengths, static_cast<int>(cells.size()), type)) {
            // Its booster may bring less than nothing, so the total without it is no floor.
            candidates_.emplace_back(total + BoosterMadeBound(type, cells.back()), i);
        } else {
            best = std::max(best, total);
        }
    }
    // The most promising first: once a bound reaches no higher than the best, none after does.
    // A heap, as most are never taken off it.
    const auto lower = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::make_heap(candidates_.begin(), candidates_.end(), lower);
    for (auto end = candidates_.end(); end != candidates_.begin(); --end) {
        std::pop_heap(candidates_.begin(), end, lower);
        const auto& [bound, i] = *(end - 1);
        if (bound <= best) {
            break;
        }
        best =
            std::max(best, Value(chains[i], -std::numeric_limits<double>::infinity(), false).total);
    }
    return best;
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
        if (HasBooster(board_->At(cell))) {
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
        for (auto it = board_->At(cell).boosters.rbegin(); it != board_->At(cell).boosters.rend();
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
