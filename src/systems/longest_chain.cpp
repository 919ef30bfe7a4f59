#include "systems/longest_chain.h"

#include <cstdint>

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/tile_view.h"

namespace cf::systems {
namespace {

class Search {
public:
    Search(const ChainGrid& grid, int budget)
        : grid_(grid), budget_(budget), visited_(grid.colour.size(), 0) {}

    std::vector<int> Run() {
        const int cells = static_cast<int>(grid_.colour.size());
        for (int start = 0; start < cells && budget_ > 0; ++start) {
            if (grid_.colour[static_cast<std::size_t>(start)] < 0) {
                continue;
            }
            path_.assign(1, start);
            visited_[static_cast<std::size_t>(start)] = 1;
            Extend();
            visited_[static_cast<std::size_t>(start)] = 0;
        }
        return best_;
    }

private:
    void Extend() {
        if (path_.size() > best_.size()) {
            best_ = path_;
        }
        const int last = path_.back();
        const int colour = grid_.colour[static_cast<std::size_t>(last)];
        const int x = last % grid_.width;
        const int y = last / grid_.width;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= grid_.width ||
                    ny >= grid_.height || budget_ <= 0) {
                    continue;
                }
                const auto next = static_cast<std::size_t>(nx + ny * grid_.width);
                if (visited_[next] != 0 || grid_.colour[next] != colour) {
                    continue;
                }
                --budget_;
                visited_[next] = 1;
                path_.push_back(static_cast<int>(next));
                Extend();
                path_.pop_back();
                visited_[next] = 0;
            }
        }
    }

    const ChainGrid& grid_;
    int budget_;
    std::vector<std::uint8_t> visited_;
    std::vector<int> path_;
    std::vector<int> best_;
};

}  // namespace

std::vector<int> LongestChain(const ChainGrid& grid, int minLength, int budget) {
    if (grid.width <= 0 || grid.height <= 0 ||
        grid.colour.size() !=
            static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height)) {
        return {};
    }
    std::vector<int> chain = Search(grid, budget).Run();
    if (static_cast<int>(chain.size()) < minLength) {
        chain.clear();
    }
    return chain;
}

ChainGrid ReadChainGrid(const board::BoardArrays& board, const ecs::World& world,
                        const scene::Scene& scene) {
    ChainGrid grid;
    grid.width = board.Width;
    grid.height = board.Height;
    grid.colour.assign(static_cast<std::size_t>(board.CellCount()), -1);
    for (int cell = 0; cell < board.CellCount(); ++cell) {
        const auto at = static_cast<std::size_t>(cell);
        if (at >= board.TileEntities.size()) {
            break;
        }
        const ecs::Entity entity = board.TileEntities[at];
        if (!world.IsAlive(entity)) {
            continue;
        }
        const auto* tile = world.TryGet<board::TileData>(entity);
        const scene::ObjectId piece = board::ObjectOf(world, entity);
        if (tile != nullptr && scene.IsAlive(piece) && scene.HasComponent<board::Tile>(piece)) {
            grid.colour[at] = static_cast<int>(tile->Type);
        }
    }
    return grid;
}

}  // namespace cf::systems
