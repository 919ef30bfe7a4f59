#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/object_id.h"

namespace cf::scene {

class Scene;

// Ids of a copied subtree paired with the ids of the copy, in the order they were paired. A
// subtree holds a handful of objects, so a search in order beats hashing.
class IdPairs {
public:
    // Pairs `from` with `to`, replacing an earlier pairing of `from`.
    void Set(ObjectId from, ObjectId to) {
        for (auto& pair : pairs_) {
            if (pair.first == from) {
                pair.second = to;
                return;
            }
        }
        pairs_.emplace_back(from, to);
    }
    // For a `from` known to be unpaired: no search.
    void Append(ObjectId from, ObjectId to) { pairs_.emplace_back(from, to); }
    // The id paired with `from`, or null.
    const ObjectId* Find(ObjectId from) const {
        for (const auto& pair : pairs_) {
            if (pair.first == from) {
                return &pair.second;
            }
        }
        return nullptr;
    }
    // Find, searching on from `cursor` (and round to it), which is left at the pair found.
    const ObjectId* FindFrom(ObjectId from, std::size_t& cursor) const {
        const std::size_t count = pairs_.size();
        for (std::size_t step = 0; step < count; ++step) {
            const std::size_t at = cursor + step < count ? cursor + step : cursor + step - count;
            if (pairs_[at].first == from) {
                cursor = at;
                return &pairs_[at].second;
            }
        }
        return nullptr;
    }
    // Throws std::out_of_range when `from` is not paired.
    ObjectId At(ObjectId from) const;
    bool Contains(ObjectId from) const { return Find(from) != nullptr; }
    // The pairs of `other` whose `from` is not paired yet.
    void Merge(const IdPairs& other) {
        for (const auto& [from, to] : other.pairs_) {
            if (!Contains(from)) {
                pairs_.emplace_back(from, to);
            }
        }
    }
    void clear() { pairs_.clear(); }
    friend bool operator==(const IdPairs&, const IdPairs&) = default;
    bool empty() const { return pairs_.empty(); }
    auto begin() const { return pairs_.begin(); }
    auto end() const { return pairs_.end(); }

private:
    std::vector<std::pair<ObjectId, ObjectId>> pairs_;
};

// Maps the ids of a copied subtree to the ids of the copy; ids outside the subtree map to
// themselves. A component that keeps ids of objects in its own subtree (a tile's booster child,
// say) defines `void RemapObjects(const ObjectRemap&)` and passes each such field through it, so a
// copy points at its own children instead of the template's.
class ObjectRemap {
public:
    explicit ObjectRemap(const IdPairs& map) : map_(map) {}

    ObjectId operator()(ObjectId id) const {
        const ObjectId* mapped = map_.FindFrom(id, cursor_);
        return mapped == nullptr ? id : *mapped;
    }

private:
    const IdPairs& map_;
    // Components list their children in about the order the pairs were made, so each search
    // starts where the last one ended.
    mutable std::size_t cursor_ = 0;
};

// Readable type name for log lines ("cf::scene::Sprite").
std::string TypeName(std::type_index type);

// Behaviour hooks are plain member functions, found by signature:
//   void OnEnable(Scene&, ObjectId self);   the object became active in the hierarchy
//   void OnDisable(Scene&, ObjectId self);  it stopped being active (or is being destroyed)
//   void Update(Scene&, ObjectId self, float dt);  once per Scene::Update while active
//   std::optional<double> FrameDue(const Scene&, ObjectId self) const;  when a behaviour next needs
//   an Update to show or do
//       something: 0 every frame, t in t seconds, nothing until something else changes it. A
//       behaviour without it needs every frame, so a window never sleeps through its work.
template <class T>
concept HasOnEnable = requires(T& t, Scene& s, ObjectId id) {
    t.OnEnable(s, id);
};
template <class T>
concept HasOnDisable = requires(T& t, Scene& s, ObjectId id) {
    t.OnDisable(s, id);
};
template <class T>
concept HasUpdate = requires(T& t, Scene& s, ObjectId id, float dt) {
    t.Update(s, id, dt);
};
template <class T>
concept HasFrameDue = requires(const T& t, const Scene& s, ObjectId id) {
    { t.FrameDue(s, id) } -> std::same_as<std::optional<double>>;
};
template <class T>
concept HasRemap = requires(T& t, const ObjectRemap& m) {
    t.RemapObjects(m);
};

namespace detail {

// A component type with its hash, so that looking a component up compares numbers first rather
// than type names.
struct TypeKey {
    std::type_index type;
    std::size_t hash;

    explicit TypeKey(std::type_index t) : type(t), hash(t.hash_code()) {}
    friend bool operator==(const TypeKey& a, const TypeKey& b) {
        return a.hash == b.hash && a.type == b.type;
    }
};

template <class T>
const TypeKey& KeyOf() {
    static const TypeKey key{typeid(T)};
    return key;
}

// A member named like a hook but with another signature would silently never run.
template <class T>
concept NamesOnEnable = requires {
    &T::OnEnable;
};
template <class T>
concept NamesOnDisable = requires {
    &T::OnDisable;
};
template <class T>
concept NamesUpdate = requires {
    &T::Update;
};

class ComponentBox {
public:
    virtual ~ComponentBox() = default;

    virtual std::type_index Type() const = 0;
    virtual void* Value() = 0;
    virtual const void* Value() const = 0;
    virtual std::unique_ptr<ComponentBox> Clone() const = 0;
    // `other` holds the same type.
    virtual void AssignFrom(const ComponentBox& other) = 0;
    virtual void Remap(const ObjectRemap& remap) = 0;

    virtual bool HasActivationHooks() const = 0;
    virtual bool HasUpdateHook() const = 0;
    virtual void OnEnable(Scene& scene, ObjectId self) = 0;
    virtual void OnDisable(Scene& scene, ObjectId self) = 0;
    virtual void Update(Scene& scene, ObjectId self, float dt) = 0;
    virtual std::optional<double> FrameDue(const Scene& scene, ObjectId self) const = 0;
};

template <class T>
class Box final : public ComponentBox {
    static_assert(std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>,
                  "components are copied by Instantiate and pool resets, so they must be copyable");
    static_assert(!NamesOnEnable<T> || HasOnEnable<T>,
                  "OnEnable must be `void OnEnable(Scene&, ObjectId)`");
    static_assert(!NamesOnDisable<T> || HasOnDisable<T>,
                  "OnDisable must be `void OnDisable(Scene&, ObjectId)`");
    static_assert(!NamesUpdate<T> || HasUpdate<T>,
                  "Update must be `void Update(Scene&, ObjectId, float dt)`");

public:
    explicit Box(T value) : value_(std::move(value)) {}

    std::type_index Type() const override { return typeid(T); }
    void* Value() override { return &value_; }
    const void* Value() const override { return &value_; }
    std::unique_ptr<ComponentBox> Clone() const override { return std::make_unique<Box>(value_); }
    void AssignFrom(const ComponentBox& other) override {
        value_ = static_cast<const Box&>(other).value_;
    }
    void Remap(const ObjectRemap& remap) override {
        if constexpr (HasRemap<T>) {
            value_.RemapObjects(remap);
        }
    }

    bool HasActivationHooks() const override { return HasOnEnable<T> || HasOnDisable<T>; }
    bool HasUpdateHook() const override { return HasUpdate<T>; }
    void OnEnable(Scene& scene, ObjectId self) override {
        if constexpr (HasOnEnable<T>) {
            value_.OnEnable(scene, self);
        }
    }
    void OnDisable(Scene& scene, ObjectId self) override {
        if constexpr (HasOnDisable<T>) {
            value_.OnDisable(scene, self);
        }
    }
    void Update(Scene& scene, ObjectId self, float dt) override {
        if constexpr (HasUpdate<T>) {
            value_.Update(scene, self, dt);
        }
    }
    std::optional<double> FrameDue(const Scene& scene, ObjectId self) const override {
        if constexpr (HasFrameDue<T>) {
            return value_.FrameDue(scene, self);
        } else {
            return 0.0;
        }
    }

private:
    T value_;
};

}  // namespace detail
}  // namespace cf::scene
