#include "board/pool_list.h"

namespace cf::board {

scene::ObjectPool* PoolList::Find(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return pools_[static_cast<std::size_t>(index)].get();
}

scene::ObjectPool& PoolList::At(int index, std::string_view what) const {
    scene::ObjectPool* pool = Find(index);
    if (pool == nullptr) {
        std::string message = name_ + ": no pool at entry " + std::to_string(index);
        if (!what.empty()) {
            message += " (" + std::string(what) + ")";
        }
        message += index < 0 || index >= Count()
                       ? "; the list has " + std::to_string(Count()) + " entries"
                       : "; none is authored for it";
        throw PoolError(message);
    }
    return *pool;
}

void PoolList::Fill(scene::Scene& scene, const std::vector<scene::ObjectId>& templates, int warmUp,
                    scene::ObjectId parent,
                    const std::function<std::string(std::size_t)>& entryName) {
    for (std::size_t i = 0; i < templates.size(); ++i) {
        if (templates[i].IsNull()) {
            Add(nullptr);
            continue;
        }
        Add(std::make_unique<scene::ObjectPool>(scene, templates[i], warmUp,
                                                name_ + "." + entryName(i), parent));
    }
}

// The pointers are borrowed: the list keeps ownership, and they last as long as it does.
std::vector<scene::ObjectPool*> PoolList::All() const {
    std::vector<scene::ObjectPool*> all;
    for (const auto& pool : pools_) {
        if (pool) {
            all.push_back(pool.get());
        }
    }
    return all;
}

}  // namespace cf::board
