#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ecs/entity.h"
#include "platform/ecs/type_id.h"

namespace cf::ecs {

// Sparse set of the entities that carry one component type: `sparse_` maps an entity index to a
// position in the dense arrays, which hold the entities and their values side by side.
class StorageBase {
public:
    virtual ~StorageBase() = default;

    bool Contains(std::uint32_t index) const {
        return index < sparse_.size() && sparse_[index] != kAbsent;
    }
    std::size_t Size() const { return dense_.size(); }
    const std::vector<Entity>& Entities() const { return dense_; }

    // Removes the entity's value, moving the last entry into its place.
    virtual void Erase(std::uint32_t index) = 0;
    virtual std::string_view ComponentName() const = 0;

protected:
    static constexpr std::uint32_t kAbsent = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t Insert(Entity entity) {
        if (entity.index >= sparse_.size()) [[unlikely]] {
            GrowSparse(entity.index);
        }
        const auto position = static_cast<std::uint32_t>(dense_.size());
        sparse_[entity.index] = position;
        dense_.push_back(entity);
        return position;
    }

    [[gnu::noinline]] void GrowSparse(std::uint32_t index) {
        sparse_.resize(std::size_t{index} + 1, kAbsent);
    }

    // Returns the freed position and the position whose entry must move there.
    std::pair<std::uint32_t, std::uint32_t> Unlink(std::uint32_t index) {
        const std::uint32_t position = sparse_[index];
        const auto last = static_cast<std::uint32_t>(dense_.size() - 1);
        if (position != last) {
            dense_[position] = dense_[last];
            sparse_[dense_[position].index] = position;
        }
        dense_.pop_back();
        sparse_[index] = kAbsent;
        return {position, last};
    }

    std::vector<std::uint32_t> sparse_;
    std::vector<Entity> dense_;
};

template <class T>
class Storage final : public StorageBase {
public:
    // Tags carry no value: membership is all they record.
    static constexpr bool kIsTag = std::is_empty_v<T>;

    // Only for an entity the storage does not contain.
    T& InsertNew(Entity entity, T&& value) {
        Insert(entity);
        if constexpr (kIsTag) {
            return TagValue();
        } else {
            return values_.emplace_back(std::move(value));
        }
    }

    // Only for an index the storage contains.
    T& At(std::uint32_t index) {
        if constexpr (kIsTag) {
            return TagValue();
        } else {
            return values_[sparse_[index]];
        }
    }

    void Erase(std::uint32_t index) override {
        const auto [position, last] = Unlink(index);
        if constexpr (!kIsTag) {
            if (position != last) {
                values_[position] = std::move(values_[last]);
            }
            values_.pop_back();
        }
    }

    std::string_view ComponentName() const override { return TypeName<T>(); }

private:
    // An empty type has no state, so every holder can share one object.
    static T& TagValue() {
        static T tag{};
        return tag;
    }

    std::vector<T> values_;
};

}  // namespace cf::ecs
