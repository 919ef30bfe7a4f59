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
// position in the dense arrays, which hold the entities and their values side by side. The
// dense arrays keep their capacity as spare constructed entries past Size(), so inserting is a
// plain store.
class StorageBase {
public:
    virtual ~StorageBase() = default;

    bool Contains(std::uint32_t index) const {
        return index < sparse_.size() && sparse_[index] != kAbsent;
    }
    std::size_t Size() const { return size_; }
    // Only for a position below Size().
    Entity EntityAt(std::size_t position) const { return dense_[position]; }

    // Removes the entity's value, moving the last entry into its place.
    virtual void Erase(std::uint32_t index) = 0;
    virtual std::string_view ComponentName() const = 0;

protected:
    static constexpr std::uint32_t kAbsent = std::numeric_limits<std::uint32_t>::max();

    // Only with room below dense_.size(); returns the entity's position.
    std::uint32_t Link(Entity entity) {
        if (entity.index >= sparse_.size()) [[unlikely]] {
            GrowSparse(entity.index);
        }
        const std::uint32_t position = size_++;
        sparse_[entity.index] = position;
        dense_[position] = entity;
        return position;
    }

    [[gnu::noinline]] void GrowSparse(std::uint32_t index) {
        sparse_.resize(std::size_t{index} + 1, kAbsent);
    }

    // Returns the freed position and the position whose entry must move there.
    std::pair<std::uint32_t, std::uint32_t> Unlink(std::uint32_t index) {
        const std::uint32_t position = sparse_[index];
        const std::uint32_t last = --size_;
        if (position != last) {
            dense_[position] = dense_[last];
            sparse_[dense_[position].index] = position;
        }
        sparse_[index] = kAbsent;
        return {position, last};
    }

    std::vector<std::uint32_t> sparse_;
    std::vector<Entity> dense_;
    std::uint32_t size_ = 0;
};

template <class T>
class Storage final : public StorageBase {
public:
    // Tags carry no value: membership is all they record.
    static constexpr bool kIsTag = std::is_empty_v<T>;

    // Only for an entity the storage does not contain.
    T& InsertNew(Entity entity, T&& value) {
        if (size_ == dense_.size()) [[unlikely]] {
            Grow();
        }
        const std::uint32_t position = Link(entity);
        if constexpr (kIsTag) {
            return TagValue();
        } else {
            T& slot = values_[position];
            slot = std::move(value);
            return slot;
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
            if constexpr (!std::is_trivially_destructible_v<T>) {
                // The spare entry should not keep what the removed value held.
                values_[last] = T{};
            }
        }
    }

    std::string_view ComponentName() const override { return TypeName<T>(); }

private:
    [[gnu::noinline]] void Grow() {
        const std::size_t capacity = dense_.empty() ? 16 : dense_.size() * 2;
        dense_.resize(capacity);
        if constexpr (!kIsTag) {
            values_.resize(capacity);
        }
    }

    // An empty type has no state, so every holder can share one object.
    static T& TagValue() {
        static T tag{};
        return tag;
    }

    std::vector<T> values_;
};

}  // namespace cf::ecs
