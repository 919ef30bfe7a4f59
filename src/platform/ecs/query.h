#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/ecs/entity.h"
#include "platform/ecs/storage.h"
#include "platform/ecs/type_id.h"

namespace cf::ecs {

template <class... Ts>
struct With {};
template <class... Ts>
struct Without {};

class World;
class System;

namespace detail {
[[noreturn]] void ThrowUnboundQuery();
[[noreturn]] void ThrowStructuralChange(const std::string& queryName);
}  // namespace detail

template <class WithList, class WithoutList = Without<>>
class Query;

// A view of the entities that have every With component and none of the Without ones. It is cheap
// to copy and allocates nothing to iterate; a system keeps one as a field. Obtain it from
// World::Query and use it only while that World lives (a default-constructed query is unbound
// and refuses to run). The iteration rules and the order are at the top of world.h.
template <class... Ws, class... WOs>
class Query<With<Ws...>, Without<WOs...>> {
    static_assert(sizeof...(Ws) > 0, "a query needs at least one With component");
    static_assert((std::is_same_v<Ws, std::remove_cvref_t<Ws>> && ...) &&
                      (std::is_same_v<WOs, std::remove_cvref_t<WOs>> && ...),
                  "query components are plain types: no const, volatile or reference");

public:
    class Iterator {
    public:
        using value_type = Entity;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Entity operator*() const { return entities_->EntityAt(position_); }
        Iterator& operator++() {
            query_->RequireUnchanged(version_);
            ++position_;
            SkipMismatches();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return position_ >= entities_->Size(); }

    private:
        friend class Query;
        Iterator(const Query* query, const StorageBase* entities, std::uint64_t version)
            : query_(query), entities_(entities), version_(version) {
            SkipMismatches();
        }
        void SkipMismatches() {
            while (position_ < entities_->Size() &&
                   !query_->Matches(entities_->EntityAt(position_).index)) {
                ++position_;
            }
        }

        const Query* query_ = nullptr;
        // The driving storage, re-read at each step.
        const StorageBase* entities_ = nullptr;
        std::size_t position_ = 0;
        std::uint64_t version_ = 0;
    };

    Query() = default;

    Iterator begin() const {
        RequireBound();
        return Iterator(this, &Driver(), *version_);
    }
    std::default_sentinel_t end() const { return {}; }

    bool Any() const {
        if constexpr (sizeof...(Ws) == 1 && sizeof...(WOs) == 0) {
            // Every entity of a lone With storage matches.
            RequireBound();
            return std::get<0>(with_)->Size() != 0;
        } else {
            return begin() != end();
        }
    }

    // The first match in iteration order, or the null entity.
    Entity First() const {
        const Iterator it = begin();
        return it == end() ? Entity{} : *it;
    }

    std::size_t Count() const {
        std::size_t count = 0;
        for (auto it = begin(); it != end(); ++it) {
            ++count;
        }
        return count;
    }

    // Replaces the contents of `out`, reusing its capacity.
    void Collect(std::vector<Entity>& out) const {
        out.clear();
        for (const Entity entity : *this) {
            out.push_back(entity);
        }
    }
    std::vector<Entity> Collect() const {
        std::vector<Entity> out;
        Collect(out);
        return out;
    }

    // Calls fn(Entity, Ws&...), fn(Ws&...) or fn(Entity) for each match.
    template <class Fn>
    void Each(Fn&& fn) const {
        RequireBound();
        const StorageBase& driver = Driver();
        const std::uint64_t version = *version_;
        for (std::size_t i = 0; i < driver.Size(); ++i) {
            const Entity entity = driver.EntityAt(i);
            if (!Matches(entity.index)) {
                continue;
            }
            if constexpr (std::is_invocable_v<Fn&, Entity, Ws&...>) {
                fn(entity, std::get<Storage<Ws>*>(with_)->At(entity.index)...);
            } else if constexpr (std::is_invocable_v<Fn&, Ws&...>) {
                fn(std::get<Storage<Ws>*>(with_)->At(entity.index)...);
            } else {
                static_assert(std::is_invocable_v<Fn&, Entity>,
                              "Each takes fn(Entity, With&...), fn(With&...) or fn(Entity)");
                fn(entity);
            }
            RequireUnchanged(version);
        }
    }

    // "With<A, B> Without<C>", for messages.
    static std::string Name() {
        std::string name = "With<";
        AppendNames<Ws...>(name);
        name += ">";
        if constexpr (sizeof...(WOs) > 0) {
            name += " Without<";
            AppendNames<WOs...>(name);
            name += ">";
        }
        return name;
    }

private:
    friend class World;
    friend class System;

    // The storage whose size alone answers Any(), or null.
    const StorageBase* LoneStorage() const {
        if constexpr (sizeof...(Ws) == 1 && sizeof...(WOs) == 0) {
            return version_ != nullptr ? std::get<0>(with_) : nullptr;
        } else {
            return nullptr;
        }
    }
    class System;

    Query(std::tuple<Storage<Ws>*...> with, std::array<const StorageBase*, sizeof...(WOs)> without,
          const std::uint64_t* version)
        : with_(with), without_(without), version_(version) {}

    // The smallest storage bounds the walk; on a tie the first listed.
    const StorageBase& Driver() const {
        const StorageBase* driver = nullptr;
        ((driver = (driver == nullptr || std::get<Storage<Ws>*>(with_)->Size() < driver->Size())
                       ? std::get<Storage<Ws>*>(with_)
                       : driver),
         ...);
        return *driver;
    }

    // Only for an index from the driving storage.
    bool Matches(std::uint32_t index) const {
        if constexpr (sizeof...(Ws) == 1 && sizeof...(WOs) == 0) {
            // The lone storage drives the walk, so it holds every index it yields.
            return true;
        }
        if (!(std::get<Storage<Ws>*>(with_)->Contains(index) && ...)) {
            return false;
        }
        for (const StorageBase* excluded : without_) {
            if (excluded->Contains(index)) {
                return false;
            }
        }
        return true;
    }

    void RequireBound() const {
        if (version_ == nullptr) {
            detail::ThrowUnboundQuery();
        }
    }
    void RequireUnchanged(std::uint64_t version) const {
        if (*version_ != version) {
            detail::ThrowStructuralChange(Name());
        }
    }

    template <class... Ts>
    static void AppendNames(std::string& out) {
        bool first = true;
        ((out += first ? "" : ", ", out += TypeName<Ts>(), first = false), ...);
    }

    std::tuple<Storage<Ws>*...> with_{};
    std::array<const StorageBase*, sizeof...(WOs)> without_{};
    const std::uint64_t* version_ = nullptr;
};

}  // namespace cf::ecs
