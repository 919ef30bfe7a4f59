#include "app/bot/bot_strategy.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "app/bot/board_after.h"
#include "app/bot/chain_value.h"

namespace cf::bot {
namespace {

using board::PowerupType;

// Worths are sums of floating-point numbers, so equal moves may differ in the last digits.
constexpr double kTieTolerance = 1e-9;
// The next move is foreseen less surely than this one.
constexpr double kFollowUpShare = 0.7;
// A rescue powerup must bring this much more than the best chain.
constexpr double kRescueFactor = 1.5;
// A rescue is considered only with this many moves left or fewer.
constexpr int kRescueMoves = 2;
// The rolling pin reaches no further than this row and column.
constexpr int kRollingPinReach = 10;

// The kinds whose colour counts. Every cell has a colour field that starts as Color1, so without
// this test a wand aimed at Color1 could also take in holes and blockers.
bool HasColour(const BotCell& cell) {
    return cell.kind == PieceKind::Tile || cell.kind == PieceKind::Basket ||
           cell.kind == PieceKind::TimeBomb || cell.kind == PieceKind::Butterfly;
}

}  // namespace

// The cells a powerup aimed at `target` reaches, each listed once. Holes are not filtered out
// here, and a type without a case gives an empty area.
std::vector<int> PowerupArea(const BotBoard& board, PowerupType type, int target) {
    std::vector<int> area;
    const int x = board.X(target);
    const int y = board.Y(target);
    switch (type) {
        case PowerupType::Hammer:
            area.push_back(target);
            break;
        case PowerupType::RollingPin:
            // Counts from the board's edge, not from the target, so it covers columns 0 to 9 of
            // the row and rows 0 to 9 of the column. The search drops the crossing cell, which
            // comes up twice: for a target at (3, 5) once at i = 3 and again at i = 5.
            for (int i = 0; i < kRollingPinReach; ++i) {
                for (const auto& [cx, cy] : {std::pair{i, y}, std::pair{x, i}}) {
                    if (board.Contains(cx, cy) &&
                        std::find(area.begin(), area.end(), board.Index(cx, cy)) == area.end()) {
                        area.push_back(board.Index(cx, cy));
                    }
                }
            }
            break;
        case PowerupType::MagicWand:
            for (int cell = 0; cell < static_cast<int>(board.cells.size()); ++cell) {
                if (HasColour(board.At(cell)) && board.At(cell).color == board.At(target).color) {
                    area.push_back(cell);
                }
            }
            break;
        case PowerupType::SuperBomb:
            // A square of 5 by 5 around the target, clipped at the edges: 25 cells in the open, 9
            // in a corner.
            for (int dx = -2; dx <= 2; ++dx) {
                for (int dy = -2; dy <= 2; ++dy) {
                    if (board.Contains(x + dx, y + dy)) {
                        area.push_back(board.Index(x + dx, y + dy));
                    }
                }
            }
            break;
        default:
            break;
    }
    return area;
}

BotStrategy::BotStrategy(std::uint64_t seed, StrategyOptions options)
    : generator_(seed), options_(options) {}

bool BotStrategy::FollowUpKey::operator==(const FollowUpKey& other) const {
    return effects.cells == other.effects.cells && effects.hits == other.effects.hits &&
           effects.units == other.effects.units && booster == other.booster &&
           (!booster || (type == other.type && end == other.end));
}

double BotStrategy::FollowUp(const BotBoard& board, MoveEvaluator& evaluator,
                             std::span<const int> chain) {
    evaluator.Chain(chain);
    const CellEffects& effects = evaluator.LastEffects();
    // What BoardAfter reads of the chain besides its effects.
    key_.effects = effects;
    key_.booster = !chain.empty() &&
                   MakesBooster(board.boosterLengths, static_cast<int>(chain.size()), key_.type);
    key_.end = key_.booster ? chain.back() : -1;
    for (std::size_t i = 0; i < followUpCount_; ++i) {
        if (followUps_[i].key == key_) {
            return followUps_[i].best;
        }
    }
    BoardAfter(board, effects, chain, next_);
    ChainSearchLimits limits = options_.search;
    limits.maxPaths = options_.followUpPaths;
    followEvaluator_.Reset(next_);
    finder_.Find(next_, limits, followChains_);
    const double best = followEvaluator_.BestTotal(followChains_, 0.0);
    // Entries past the count keep their buffers for the next choice.
    if (followUpCount_ == followUps_.size()) {
        followUps_.emplace_back();
    }
    followUps_[followUpCount_].key = key_;
    followUps_[followUpCount_].best = best;
    ++followUpCount_;
    return best;
}

std::optional<BotAction> BotStrategy::Choose(const BotBoard& board) {
    finder_.Find(board, options_.search, chains_);
    followUpCount_ = 0;
    const ChainList& chains = chains_;
    lastChainCount_ = static_cast<int>(chains.size());
    MoveEvaluator& evaluator = choiceEvaluator_;
    evaluator.Reset(board);
    std::vector<MoveValue>& values = values_;
    std::vector<double>& worth = worth_;
    values.clear();
    worth.clear();
    values.reserve(chains.size());
    const bool followingUp = options_.followUps > 0 && chains.size() > 1;
    const std::size_t weighed =
        followingUp ? std::min(chains.size(), static_cast<std::size_t>(options_.followUps)) : 0;
    // The `weighed` best totals so far, least on top. A chain below all of them can be neither
    // weighed nor chosen, so its booster need not be valued exactly, once the weighed chains are
    // sure to outweigh every other (worth 0 or more against -1).
    topTotals_.clear();
    for (std::size_t i = 0; i < chains.size(); ++i) {
        const double floor =
            weighed > 0 && topTotals_.size() == weighed && topTotals_.front() >= 0.0
                ? topTotals_.front()
                : -std::numeric_limits<double>::infinity();
        values.push_back(evaluator.ChainAbove(chains[i], floor));
        worth.push_back(values.back().total);
        if (weighed == 0) {
            continue;
        }
        if (topTotals_.size() < weighed) {
            topTotals_.push_back(values.back().total);
            std::push_heap(topTotals_.begin(), topTotals_.end(), std::greater<>());
        } else if (values.back().total > topTotals_.front()) {
            std::pop_heap(topTotals_.begin(), topTotals_.end(), std::greater<>());
            topTotals_.back() = values.back().total;
            std::push_heap(topTotals_.begin(), topTotals_.end(), std::greater<>());
        }
    }
    if (followingUp) {
        std::vector<std::size_t>& order = order_;
        order.resize(chains.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(weighed),
                          order.end(), [&](std::size_t a, std::size_t b) {
                              return values[a].total > values[b].total ||
                                     (values[a].total == values[b].total && a < b);
                          });
        // Only the weighed chains can win the choice.
        for (std::size_t rank = 0; rank < order.size(); ++rank) {
            const std::size_t i = order[rank];
            if (rank >= weighed) {
                worth[i] = -1.0;
            } else if (!values[i].wins) {
                worth[i] += kFollowUpShare * FollowUp(board, evaluator, chains[i]);
            }
        }
    }
    double best = 0.0;
    std::vector<std::size_t>& ties = ties_;
    ties.clear();
    MoveValue bestValue;
    for (std::size_t i = 0; i < chains.size(); ++i) {
        if (ties.empty() || worth[i] > best + kTieTolerance) {
            best = worth[i];
            bestValue = values[i];
            ties.assign(1, i);
        } else if (worth[i] >= best - kTieTolerance) {
            ties.push_back(i);
        }
    }
    if (options_.usePowerups) {
        if (auto powerup = ChoosePowerup(board, ties.empty() ? 0.0 : bestValue.goals,
                                         !ties.empty() && bestValue.wins)) {
            return powerup;
        }
    }
    if (ties.empty()) {
        return std::nullopt;
    }
    lastValue_ = bestValue;
    const std::size_t pick =
        ties[static_cast<std::size_t>(generator_.Int(static_cast<std::int32_t>(ties.size())))];
    return BotAction{
        BotAction::Kind::Chain, {chains[pick].begin(), chains[pick].end()}, PowerupType::None};
}

// Tries every unspent powerup on every cell it can aim at. A chain that already wins makes a
// powerup needless.
std::optional<BotAction> BotStrategy::ChoosePowerup(const BotBoard& board, double bestChainGoals,
                                                    bool chainWins) {
    if (chainWins) {
        return std::nullopt;
    }
    MoveEvaluator evaluator(board);
    std::optional<BotAction> choice;
    double best = 0.0;
    bool bestWins = false;
    MoveValue chosenValue;
    for (const PowerupType type : board.powerups) {
        if (std::find(spent_.begin(), spent_.end(), type) != spent_.end()) {
            continue;
        }
        for (int target = 0; target < static_cast<int>(board.cells.size()); ++target) {
            const BotCell& cell = board.At(target);
            // The hammer may strike any piece but a collectible, while the other types need a cell
            // that can be chained.
            const bool aimable = type == PowerupType::Hammer
                                     ? cell.kind != PieceKind::Hole &&
                                           cell.kind != PieceKind::Empty &&
                                           cell.kind != PieceKind::Collectible
                                     : cell.chainable;
            if (!aimable || !cell.pressable) {
                continue;
            }
            const MoveValue value = evaluator.Effect(PowerupArea(board, type, target));
            // Winning beats everything; among winners the cheapest powerup (listed first) stays.
            const bool better = value.wins ? !bestWins : !bestWins && value.goals > best;
            if (better) {
                best = value.goals;
                bestWins = value.wins;
                chosenValue = value;
                choice = BotAction{BotAction::Kind::Powerup, {target}, type};
            }
        }
    }
    if (!choice) {
        return std::nullopt;
    }
    // If the best chain brings 4, the powerup must bring more than 6. With no chain at all,
    // anything above 0 is enough.
    const bool rescue = board.movesLeft <= kRescueMoves && best > kRescueFactor * bestChainGoals;
    if (!bestWins && !rescue) {
        return std::nullopt;
    }
    // Marked as spent when chosen, not when played, so each type is offered at most once per
    // strategy and the caller should play what it gets.
    spent_.push_back(choice->powerup);
    lastValue_ = chosenValue;
    return choice;
}

}  // namespace cf::bot
