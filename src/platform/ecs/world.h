#pragma once

// The entity world: entities are generational handles, components plain structs kept per type in
// sparse sets, tags empty structs that record membership only.
//
// Iteration rules (Query loops, World::Each):
// - Inside a loop a system may read and write component values, may Add a component the entity
//   already has (that only writes the value), and may Create entities (an entity with no component
//   joins no query).
// - It may not add a new component, remove one or destroy an entity there. Record those in a
//   CommandBuffer: a system's own buffer is played back when its update ends. A direct structural
//   change inside a loop throws ecs::Error at the loop's next step instead of corrupting the walk;
//   alternatively Collect() the matches first and change them after the loop.
// - Outside loops, direct changes are fine and take effect at once.
//
// Order, which replays depend on: a query walks the dense array of its smallest With storage (the
// first listed on a tie). Adding a component appends to its storage; removing one, or destroying
// its entity, moves the storage's last entry into the gap. Destroyed indices are reused latest
// first. No address or hash takes part, so the same operations always give the same order.
//
// References from Get, TryGet and Add stay valid until the next structural change of that
// component type.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ecs/entity.h"
#include "platform/ecs/error.h"
#include "platform/ecs/query.h"
#include "platform/ecs/storage.h"
#include "platform/ecs/type_id.h"

namespace cf::ecs {

class World {
public:
    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Entity Create();
    // Removes every component, then retires the handle. Throws on a handle that is not alive.
    void Destroy(Entity entity);
    bool IsAlive(Entity entity) const {
        if (entity.index >= slotCount_) {
            return false;
        }
        return slots_[entity.index].live == entity.generation;
    }
    std::size_t AliveCount() const { return aliveCount_; }

    // Adds the component, or replaces its value if present. Throws on a handle that is not alive.
    template <class T>
    T& Add(Entity entity, T value = {}) {
        static_assert(std::is_same_v<T, std::remove_cvref_t<T>>, "components are plain types");
        RequireAlive(entity, "Add", &TypeName<T>);
        return AddToLive<T>(entity, std::move(value));
    }

    // Returns whether the entity had the component. Throws on a handle that is not alive.
    template <class T>
    bool Remove(Entity entity) {
        RequireAlive(entity, "Remove", &TypeName<T>);
        return RemoveFromLive<T>(entity);
    }

    // False for a handle that is not alive.
    template <class T>
    bool Has(Entity entity) const {
        return IsAlive(entity) && SlotHas(slots_[entity.index], ComponentId<T>(), entity.index);
    }

    // Null for a handle that is not alive or lacks the component.
    template <class T>
    T* TryGet(Entity entity) {
        const std::uint32_t id = ComponentId<T>();
        if (!IsAlive(entity) || !SlotHas(slots_[entity.index], id, entity.index)) {
            return nullptr;
        }
        return &static_cast<Storage<T>&>(*storages_[id]).At(entity.index);
    }
    template <class T>
    const T* TryGet(Entity entity) const {
        return const_cast<World*>(this)->TryGet<T>(entity);
    }

    // Throws, naming the entity and the component, if the handle is stale or lacks it.
    template <class T>
    T& Get(Entity entity) {
        RequireAlive(entity, "Get", &TypeName<T>);
        const std::uint32_t id = ComponentId<T>();
        if (!SlotHas(slots_[entity.index], id, entity.index)) [[unlikely]] {
            ThrowMissing(entity, &TypeName<T>);
        }
        return static_cast<Storage<T>&>(*storages_[id]).At(entity.index);
    }
    template <class T>
    const T& Get(Entity entity) const {
        return const_cast<World*>(this)->Get<T>(entity);
    }

    template <class T>
    std::size_t Count() const {
        const Storage<T>* storage = Find<T>();
        return storage == nullptr ? 0 : storage->Size();
    }

    // e.g. world.Query<With<TileData, TilePosition>, Without<GravityTag>>()
    template <class WithList, class WithoutList = Without<>>
    ecs::Query<WithList, WithoutList> Query() {
        return MakeQuery(static_cast<WithList*>(nullptr), static_cast<WithoutList*>(nullptr));
    }

    // e.g. world.Each<With<A, B>, Without<C>>([](Entity e, A& a, B& b) { ... })
    template <class WithList, class WithoutList = Without<>, class Fn>
    void Each(Fn&& fn) {
        Query<WithList, WithoutList>().Each(std::forward<Fn>(fn));
    }

private:
    friend class CommandBuffer;

    // Components with an id below kMaskBits are also recorded in the slot's mask, so membership
    // tests and Destroy need not visit the storages; higher ids fall back to the storages.
    static constexpr std::uint32_t kMaskBits = 64;
    // No handle has it: generations run from 1 and skip it when they wrap.
    static constexpr std::uint32_t kDead = std::numeric_limits<std::uint32_t>::max();

    struct Slot {
        std::uint32_t generation = 1;
        // The generation while alive, else kDead: one comparison tells a live handle.
        std::uint32_t live = kDead;
        std::uint64_t mask = 0;
    };

    // Add and Remove once the handle is known to be alive.
    template <class T>
    T& AddToLive(Entity entity, T&& value) {
        const std::uint32_t id = ComponentId<T>();
        Storage<T>& storage = Assure<T>(id);
        Slot& slot = slots_[entity.index];
        if (SlotHas(slot, id, entity.index)) {
            T& current = storage.At(entity.index);
            current = std::move(value);
            return current;
        }
        ++structureVersion_;
        MarkPresent(slot, id);
        return storage.InsertNew(entity, std::move(value));
    }
    template <class T>
    bool RemoveFromLive(Entity entity) {
        const std::uint32_t id = ComponentId<T>();
        Slot& slot = slots_[entity.index];
        if (!SlotHas(slot, id, entity.index)) {
            return false;
        }
        static_cast<Storage<T>&>(*storages_[id]).Erase(entity.index);
        MarkAbsent(slot, id);
        ++structureVersion_;
        return true;
    }

    // Only for a live entity's slot.
    bool SlotHas(const Slot& slot, std::uint32_t id, std::uint32_t index) const {
        if (id < kMaskBits) {
            return (slot.mask >> id & 1u) != 0;
        }
        return id < storages_.size() && storages_[id] != nullptr && storages_[id]->Contains(index);
    }
    static void MarkPresent(Slot& slot, std::uint32_t id) {
        if (id < kMaskBits) {
            slot.mask |= std::uint64_t{1} << id;
        }
    }
    static void MarkAbsent(Slot& slot, std::uint32_t id) {
        if (id < kMaskBits) {
            slot.mask &= ~(std::uint64_t{1} << id);
        }
    }

    void RequireAlive(Entity entity, const char* operation, TypeNameFn component) const {
        if (!IsAlive(entity)) [[unlikely]] {
            ThrowNotAlive(entity, operation, component);
        }
    }
    [[noreturn]] static void ThrowNotAlive(Entity entity, const char* operation,
                                           TypeNameFn component);
    [[noreturn]] static void ThrowMissing(Entity entity, TypeNameFn component);

    template <class T>
    Storage<T>& Assure(std::uint32_t id) {
        if (id >= storages_.size()) [[unlikely]] {
            storages_.resize(std::size_t{id} + 1);
        }
        if (storages_[id] == nullptr) [[unlikely]] {
            storages_[id] = std::make_unique<Storage<T>>();
        }
        return static_cast<Storage<T>&>(*storages_[id]);
    }
    template <class T>
    Storage<T>& Assure() {
        return Assure<T>(ComponentId<T>());
    }

    template <class T>
    Storage<T>* Find() const {
        const std::uint32_t id = ComponentId<T>();
        return id < storages_.size() ? static_cast<Storage<T>*>(storages_[id].get()) : nullptr;
    }

    template <class... Ws, class... WOs>
    ecs::Query<With<Ws...>, Without<WOs...>> MakeQuery(With<Ws...>*, Without<WOs...>*) {
        return ecs::Query<With<Ws...>, Without<WOs...>>(
            std::tuple<Storage<Ws>*...>(&Assure<Ws>()...),
            std::array<const StorageBase*, sizeof...(WOs)>{&Assure<WOs>()...}, &structureVersion_);
    }

    std::vector<Slot> slots_;
    // slots_.size(), kept apart for the bounds test of every IsAlive.
    std::uint32_t slotCount_ = 0;
    std::vector<std::uint32_t> freeIndices_;
    std::vector<std::unique_ptr<StorageBase>> storages_;
    // Bumped by every structural change so query loops can detect one made under them.
    std::uint64_t structureVersion_ = 0;
    std::size_t aliveCount_ = 0;
};

}  // namespace cf::ecs
