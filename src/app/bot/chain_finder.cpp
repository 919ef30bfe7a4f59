/*
 * Searches depth first for same-coloured paths. Starts flood-fills the patches and drops those too
 * small for a chain, Run divides the path budget over the remaining starts, and Extend grows one
 * path cell by cell, recording it once it is long enough. The recursion shares path_ and visited_,
 * so each step undoes its own changes before the next neighbour is tried. seen_ lasts over all
 * starts and filters out chains with the same cells and last cell.
 */
#include "app/bot/chain_finder.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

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

class Search {
public:
    Search(const BotBoard& board, const ChainSearchLimits& limits)
        : board_(board), limits_(limits), visited_(board.cells.size(), 0) {
        for (std::size_t i = 0; i < board.cells.size(); ++i) {
            cellKeys_.push_back(Mix(i));
            // End keys come from the indexes after the last cell, so a cell's key as the end
            // differs from its key as a member.
            endKeys_.push_back(Mix(i + board.cells.size()));
        }
    }

    std::vector<std::vector<int>> Run() {
        const std::vector<int> starts = Starts();
        int budgetLeft = limits_.maxPaths;
        for (std::size_t i = 0; i < starts.size() && budgetLeft > 0; ++i) {
            // What a start leaves unused passes to the later ones: with 4000 paths and 40 starts
            // the first may walk 100, and if it walks only 10 the next gets 3990 / 39 = 102. The
            // minimum of 1 matters when starts outnumber the paths left.
            allowance_ = std::max(1, budgetLeft / static_cast<int>(starts.size() - i));
            walked_ = 0;
            path_.assign(1, starts[i]);
            visited_[static_cast<std::size_t>(starts[i])] = 1;
            Extend(cellKeys_[static_cast<std::size_t>(starts[i])]);
            visited_[static_cast<std::size_t>(starts[i])] = 0;
            budgetLeft -= walked_;
        }
        return std::move(chains_);
    }

private:
    // Only b is tested for being chainable; a must already belong to a patch or path.
    bool SameColour(int a, int b) const {
        const BotCell& cell = board_.At(b);
        return cell.chainable && cell.color == board_.At(a).color;
    }

    // Cells whose patch of one colour (eight-connected) can hold a chain at all.
    std::vector<int> Starts() const {
        const int count = static_cast<int>(board_.cells.size());
        std::vector<int> patch(board_.cells.size(), -1);
        std::vector<int> sizes;
        std::vector<int> stack;
        for (int cell = 0; cell < count; ++cell) {
            if (!board_.At(cell).chainable || patch[static_cast<std::size_t>(cell)] >= 0) {
                continue;
            }
            const int id = static_cast<int>(sizes.size());
            sizes.push_back(0);
            stack.assign(1, cell);
            patch[static_cast<std::size_t>(cell)] = id;
            while (!stack.empty()) {
                const int at = stack.back();
                stack.pop_back();
                ++sizes.back();
                ForEachNeighbour(at, [&](int next) {
                    if (patch[static_cast<std::size_t>(next)] < 0 && SameColour(at, next)) {
                        // Marking on push rather than on pop keeps a cell from entering the stack
                        // twice and being counted twice in the patch size.
                        patch[static_cast<std::size_t>(next)] = id;
                        stack.push_back(next);
                    }
                });
            }
        }
        std::vector<int> starts;
        for (int cell = 0; cell < count; ++cell) {
            const int id = patch[static_cast<std::size_t>(cell)];
            // Only the first cell must be pressable; the others still count towards the patch and
            // can be swiped through.
            if (id >= 0 && sizes[static_cast<std::size_t>(id)] >= limits_.minLength &&
                board_.At(cell).pressable) {
                starts.push_back(cell);
            }
        }
        return starts;
    }

    template <class Visit>
    void ForEachNeighbour(int cell, Visit visit) const {
        const int x = board_.X(cell);
        const int y = board_.Y(cell);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx != 0 || dy != 0) && board_.Contains(x + dx, y + dy)) {
                    visit(board_.Index(x + dx, y + dy));
                }
            }
        }
    }

    // setKey is the XOR of the cell keys on path_, which does not depend on their order. Once the
    // allowance is spent, the remaining neighbours are refused and the recursion unwinds.
    void Extend(std::uint64_t setKey) {
        const int last = path_.back();
        ForEachNeighbour(last, [&](int next) {
            if (walked_ >= allowance_ || visited_[static_cast<std::size_t>(next)] != 0 ||
                !SameColour(last, next)) {
                return;
            }
            ++walked_;
            const std::uint64_t key = setKey ^ cellKeys_[static_cast<std::size_t>(next)];
            path_.push_back(next);
            visited_[static_cast<std::size_t>(next)] = 1;
            // The paths 1,2,3,4 and 2,1,3,4 give the same key and only the first is kept, while
            // 4,3,2,1 ends elsewhere and counts as another chain.
            if (static_cast<int>(path_.size()) >= limits_.minLength &&
                seen_.insert(key ^ endKeys_[static_cast<std::size_t>(next)]).second) {
                chains_.push_back(path_);
            }
            // A path still below minLength is extended too, since longer chains grow out of it.
            Extend(key);
            visited_[static_cast<std::size_t>(next)] = 0;
            path_.pop_back();
        });
    }

    // Board and limits are held by reference and must outlive the search.
    const BotBoard& board_;
    const ChainSearchLimits& limits_;
    std::vector<std::uint8_t> visited_;
    std::vector<std::uint64_t> cellKeys_;
    std::vector<std::uint64_t> endKeys_;
    std::vector<int> path_;
    std::unordered_set<std::uint64_t> seen_;
    std::vector<std::vector<int>> chains_;
    int allowance_ = 0;
    int walked_ = 0;
};

}  // namespace

std::vector<std::vector<int>> FindChains(const BotBoard& board, const ChainSearchLimits& limits) {
    // Coordinates are turned into indexes from width and height, so a cell list of another size
    // would be read out of bounds.
    if (board.width <= 0 || board.cells.size() != static_cast<std::size_t>(board.width) *
                                                      static_cast<std::size_t>(board.height)) {
        return {};
    }
    return Search(board, limits).Run();
}

}  // namespace cf::bot
