#include "app/bot/chain_finder.h"

#include <algorithm>
#include <bit>

namespace cf::bot {
namespace {

// Spreads an index over 64 bits so that keys can be combined by XOR. Plain indexes would clash at
// once: 1 ^ 2 equals 3.
std::uint64_t Mix(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

}  // namespace

void ChainFinder::Find(const BotBoard& board, const ChainSearchLimits& limits, ChainList& out) {
    out.clear();
    if (board.width <= 0 || board.cells.size() != static_cast<std::size_t>(board.width) *
                                                      static_cast<std::size_t>(board.height)) {
        return;
    }
    board_ = &board;
    limits_ = limits;
    chains_ = &out;
    const std::size_t count = board.cells.size();
    if (cellKeys_.size() != count) {
        cellKeys_.clear();
        endKeys_.clear();
        for (std::size_t i = 0; i < count; ++i) {
            cellKeys_.push_back(Mix(i));
            endKeys_.push_back(Mix(i + count));
        }
    }
    if (shapeWidth_ != board.width || around_.size() != count * kNeighbours) {
        // The cells around each, in the order the walk tries them: row above, own row, row
        // below; -1 off the board.
        shapeWidth_ = board.width;
        around_.assign(count * kNeighbours, -1);
        for (int cell = 0; cell < static_cast<int>(count); ++cell) {
            int* slot = &around_[static_cast<std::size_t>(cell) * kNeighbours];
            const int x = board.X(cell);
            const int y = board.Y(cell);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx != 0 || dy != 0) {
                        *slot++ = board.Contains(x + dx, y + dy) ? board.Index(x + dx, y + dy) : -1;
                    }
                }
            }
        }
    }
    colours_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const BotCell& cell = board.cells[i];
        colours_[i] = cell.chainable ? static_cast<int>(cell.color) : -1;
    }
    // The neighbours a path may step to: chainable and of the cell's colour. Only chainable
    // cells' lists are read.
    neighbours_.resize(count * kNeighbours);
    for (std::size_t cell = 0; cell < count; ++cell) {
        const int colour = colours_[cell];
        if (colour < 0) {
            continue;
        }
        const int* near = &around_[cell * kNeighbours];
        int* slot = &neighbours_[cell * kNeighbours];
        int* const end = slot + kNeighbours;
        for (int k = 0; k < kNeighbours; ++k) {
            if (near[k] >= 0 && colours_[static_cast<std::size_t>(near[k])] == colour) {
                *slot++ = near[k];
            }
        }
        if (slot != end) {
            *slot = -1;
        }
    }
    visited_.assign(count, 0);
    // Room for every path the budget can walk at half load: no growing mid-search.
    const std::size_t room = std::bit_ceil(
        2 * static_cast<std::size_t>(std::max(limits.maxPaths, 1) + static_cast<int>(count)));
    if (seen_.size() < room) {
        seen_.assign(room, 0);
        seenUsed_.clear();
    }
    ClearSeen();
    FindStarts();
    int budgetLeft = limits_.maxPaths;
    for (std::size_t i = 0; i < starts_.size() && budgetLeft > 0; ++i) {
        allowance_ = std::max(1, budgetLeft / static_cast<int>(starts_.size() - i));
        walked_ = 0;
        const auto start = static_cast<std::size_t>(starts_[i]);
        path_.assign(1, starts_[i]);
        visited_[start] = 1;
        Extend(cellKeys_[start]);
        visited_[start] = 0;
        budgetLeft -= walked_;
    }
}

// Cells whose patch of one colour (eight-connected) can hold a chain at all.
void ChainFinder::FindStarts() {
    const int count = static_cast<int>(board_->cells.size());
    if (limits_.minLength == 3) {
        // A patch holds three cells exactly when one of its cells has two neighbours in it, so a
        // cell's own neighbours tell: no walk over the patches.
        const auto degree = [&](int cell) {
            const int* next = &neighbours_[static_cast<std::size_t>(cell) * kNeighbours];
            int n = 0;
            while (n < kNeighbours && next[n] >= 0) {
                ++n;
            }
            return n;
        };
        starts_.clear();
        for (int cell = 0; cell < count; ++cell) {
            if (!board_->At(cell).chainable || !board_->At(cell).pressable) {
                continue;
            }
            const int own = degree(cell);
            const int* next = &neighbours_[static_cast<std::size_t>(cell) * kNeighbours];
            if (own >= 2 || (own == 1 && degree(next[0]) >= 2)) {
                starts_.push_back(cell);
            }
        }
        return;
    }
    patch_.assign(board_->cells.size(), -1);
    patchSizes_.clear();
    for (int cell = 0; cell < count; ++cell) {
        if (!board_->At(cell).chainable || patch_[static_cast<std::size_t>(cell)] >= 0) {
            continue;
        }
        const int id = static_cast<int>(patchSizes_.size());
        patchSizes_.push_back(0);
        stack_.assign(1, cell);
        patch_[static_cast<std::size_t>(cell)] = id;
        while (!stack_.empty()) {
            const int at = stack_.back();
            stack_.pop_back();
            ++patchSizes_.back();
            const int* next = &neighbours_[static_cast<std::size_t>(at) * kNeighbours];
            for (int n = 0; n < kNeighbours && next[n] >= 0; ++n) {
                if (patch_[static_cast<std::size_t>(next[n])] < 0) {
                    patch_[static_cast<std::size_t>(next[n])] = id;
                    stack_.push_back(next[n]);
                }
            }
        }
    }
    starts_.clear();
    for (int cell = 0; cell < count; ++cell) {
        const int id = patch_[static_cast<std::size_t>(cell)];
        if (id >= 0 && patchSizes_[static_cast<std::size_t>(id)] >= limits_.minLength &&
            board_->At(cell).pressable) {
            starts_.push_back(cell);
        }
    }
}

void ChainFinder::Extend(std::uint64_t setKey) {
    const int last = path_.back();
    const int* neighbours = &neighbours_[static_cast<std::size_t>(last) * kNeighbours];
    for (int n = 0; n < kNeighbours && neighbours[n] >= 0; ++n) {
        // Past the allowance nothing more is walked or kept.
        if (walked_ >= allowance_) {
            return;
        }
        const int next = neighbours[n];
        const auto at = static_cast<std::size_t>(next);
        if (visited_[at] != 0) {
            continue;
        }
        ++walked_;
        const std::uint64_t key = setKey ^ cellKeys_[at];
        path_.push_back(next);
        visited_[at] = 1;
        if (static_cast<int>(path_.size()) >= limits_.minLength && Insert(key ^ endKeys_[at])) {
            chains_->push_back(path_);
        }
        Extend(key);
        visited_[at] = 0;
        path_.pop_back();
    }
}

bool ChainFinder::Insert(std::uint64_t key) {
    if (key == 0) {
        const bool added = !seenZero_;
        seenZero_ = true;
        return added;
    }
    const std::size_t mask = seen_.size() - 1;
    for (std::size_t slot = static_cast<std::size_t>(key) & mask;; slot = (slot + 1) & mask) {
        if (seen_[slot] == key) {
            return false;
        }
        if (seen_[slot] == 0) {
            seen_[slot] = key;
            seenUsed_.push_back(slot);
            return true;
        }
    }
}

void ChainFinder::ClearSeen() {
    for (const std::size_t slot : seenUsed_) {
        seen_[slot] = 0;
    }
    seenUsed_.clear();
    seenZero_ = false;
}

std::vector<std::vector<int>> FindChains(const BotBoard& board, const ChainSearchLimits& limits) {
    ChainFinder finder;
    ChainList found;
    finder.Find(board, limits, found);
    std::vector<std::vector<int>> chains;
    for (std::size_t i = 0; i < found.size(); ++i) {
        chains.emplace_back(found[i].begin(), found[i].end());
    }
    return chains;
}

}  // namespace cf::bot
