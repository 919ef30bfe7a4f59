#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "app/bot/bot_board.h"

namespace cf::bot {

struct ChainSearchLimits {
    // Paths walked per search, over all starting cells: a big patch of one colour has more paths
    // than a move can afford, so each start gets its share of what is left.
    int maxPaths = 4000;
    int minLength = 3;
};

// Chains in the order found, the cells of all of them in one array: a search finds thousands,
// and one allocation each would cost more than finding them.
class ChainList {
public:
    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::span<const int> operator[](std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return {cells_.data() + begin, ends_[i] - begin};
    }
    void clear() {
        cells_.clear();
        ends_.clear();
    }
    void push_back(std::span<const int> chain) {
        cells_.insert(cells_.end(), chain.begin(), chain.end());
        ends_.push_back(cells_.size());
    }

private:
    std::vector<int> cells_;
    std::vector<std::size_t> ends_;
};

// The chains a player could swipe: paths through chainable cells of one colour, each step to one
// of the eight surrounding cells, no cell twice, at least minLength long, starting where a press
// reaches the board. Cells in swipe order. No two chains share both their cells and their last
// cell (where a booster would land). Keeps its buffers from one search to the next.
class ChainFinder {
public:
    // Replaces what `out` held.
    void Find(const BotBoard& board, const ChainSearchLimits& limits, ChainList& out);

private:
    void FindStarts();
    void Extend(std::uint64_t setKey);
    // False when the key was already there.
    bool Insert(std::uint64_t key);
    void ClearSeen();

    const BotBoard* board_ = nullptr;
    ChainSearchLimits limits_;
    ChainList* chains_ = nullptr;
    // Same-colour neighbours of each chainable cell, kNeighbours a cell, -1 past the last.
    static constexpr int kNeighbours = 8;
    std::vector<int> neighbours_;
    // The cells around each on boards of this width, kNeighbours a cell.
    std::vector<int> around_;
    int shapeWidth_ = -1;
    // The colour of each chainable cell, -1 for the others.
    std::vector<int> colours_;
    std::vector<std::uint8_t> visited_;
    std::vector<std::uint64_t> cellKeys_;
    std::vector<std::uint64_t> endKeys_;
    std::vector<int> path_;
    std::vector<int> starts_;
    std::vector<int> patch_;
    std::vector<int> patchSizes_;
    std::vector<int> stack_;
    // Open addressing over the keys of the chains kept; 0 marks a free slot, so the key 0 is
    // kept aside.
    std::vector<std::uint64_t> seen_;
    std::vector<std::size_t> seenUsed_;
    bool seenZero_ = false;
    int allowance_ = 0;
    int walked_ = 0;
};

std::vector<std::vector<int>> FindChains(const BotBoard& board,
                                         const ChainSearchLimits& limits = {});

}  // namespace cf::bot
