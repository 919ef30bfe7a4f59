#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "app/bot/bot_board.h"
#include "app/bot/chain_finder.h"
#include "app/bot/chain_value.h"
#include "platform/random/random.h"

namespace cf::bot {

struct StrategyOptions {
    ChainSearchLimits search;
    // Powerups the level offers, one of each per play, when they win on the spot or rescue the
    // last moves. Without them the choice never looks at the moves left, so a play with more
    // moves makes the same moves for as long as the shorter one lasts.
    bool usePowerups = false;
    // The best-valued chains are weighed with the best chain of the board they are foreseen to
    // leave (0: each chain by itself), searched within this many paths.
    int followUps = 32;
    int followUpPaths = 600;
};

// Picks the next move from the board alone: the best-valued chain among those found (ties drawn
// from its own generator), or a powerup when one is allowed and clearly better.
class BotStrategy {
public:
    BotStrategy(std::uint64_t seed, StrategyOptions options = {});

    // None when the board offers no chain and no powerup worth using.
    std::optional<BotAction> Choose(const BotBoard& board);

    // Chains found for the last choice, and what the chosen move was valued at.
    int LastChainCount() const { return lastChainCount_; }
    const MoveValue& LastValue() const { return lastValue_; }

private:
    // A board foreseen after a chain, by what makes it: chains that empty and hit the same cells
    // and leave the same booster where it lands (as chains over one set of cells in another
    // order often do) leave the same board.
    struct FollowUpKey {
        CellEffects effects;
        bool booster = false;
        board::BoosterType type = board::BoosterType::Horizontal;
        int end = -1;
        bool operator==(const FollowUpKey& other) const;
    };
    struct FollowUpMemo {
        FollowUpKey key;
        double best = 0.0;
    };

    // The best chain of the board `chain` is foreseen to leave.
    double FollowUp(const BotBoard& board, MoveEvaluator& evaluator, std::span<const int> chain);
    std::optional<BotAction> ChoosePowerup(const BotBoard& board, double bestChainGoals,
                                           bool chainWins);

    random::Generator generator_;
    StrategyOptions options_;
    ChainFinder finder_;
    ChainList chains_;
    ChainList followChains_;
    std::vector<FollowUpMemo> followUps_;
    std::size_t followUpCount_ = 0;
    std::vector<double> topTotals_;
    // A choice's values, worths, ranks and ties, kept for their buffers.
    std::vector<MoveValue> values_;
    std::vector<double> worth_;
    std::vector<std::size_t> order_;
    std::vector<std::size_t> ties_;
    BoosterAreas areas_;
    // Kept from one choice to the next for their buffers.
    MoveEvaluator choiceEvaluator_{&areas_};
    MoveEvaluator followEvaluator_{&areas_};
    BotBoard next_;
    FollowUpKey key_;
    std::vector<board::PowerupType> spent_;
    int lastChainCount_ = 0;
    MoveValue lastValue_;
};

// The cells a powerup tapped on `target` hits, as its system would pick them.
std::vector<int> PowerupArea(const BotBoard& board, board::PowerupType type, int target);

}  // namespace cf::bot
