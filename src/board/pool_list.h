#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board/enums.h"
#include "platform/scene/object_pool.h"

namespace cf::board {

// A pool list indexed past its end, or at an entry no pool was authored for: a defect of the
// build's content. The operation stops; the message names the list and the index.
class PoolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Pools indexed by an enumeration's value. Entries that levels never take (SlotType Normal,
// BlockerType None, ...) hold no pool.
class PoolList {
public:
    explicit PoolList(std::string name) : name_(std::move(name)) {}

    void Add(std::unique_ptr<scene::ObjectPool> pool) { pools_.push_back(std::move(pool)); }
    int Count() const { return static_cast<int>(pools_.size()); }
    // Null when the index is off the list or holds no pool.
    scene::ObjectPool* Find(int index) const;
    // Throws PoolError naming the list, the index and `what` ("SlotType Normal").
    scene::ObjectPool& At(int index, std::string_view what = {}) const;
    template <NamedEnum E>
    scene::ObjectPool& At(E value) const {
        // The name is spelled out only for the error.
        if (scene::ObjectPool* pool = Find(static_cast<int>(value))) {
            return *pool;
        }
        return At(static_cast<int>(value),
                  std::string(EnumInfo<E>::kTypeName) + " " + std::string(EnumName(value)));
    }
    // An active object of the entry's pool.
    template <NamedEnum E>
    scene::ObjectId Get(E value) const {
        return At(value).GetObject();
    }
    const std::string& Name() const { return name_; }

    // One pool per template, warmed up with `warmUp` objects under `parent` and named
    // "<list>.<entryName(i)>"; a null template leaves its entry empty.
    void Fill(scene::Scene& scene, const std::vector<scene::ObjectId>& templates, int warmUp,
              scene::ObjectId parent, const std::function<std::string(std::size_t)>& entryName);
    // entryName for lists indexed by one enumeration: the value's name.
    template <NamedEnum E>
    static std::string EnumEntry(std::size_t index) {
        return std::string(EnumName(static_cast<E>(index)));
    }

    // Every pool of the list, absent entries skipped.
    std::vector<scene::ObjectPool*> All() const;

private:
    std::string name_;
    std::vector<std::unique_ptr<scene::ObjectPool>> pools_;
};

}  // namespace cf::board
