#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "platform/scene/object_id.h"

namespace cf::scene {

class Scene;

// Maps the ids of a copied subtree to the ids of the copy; ids outside the subtree map to
// themselves. A component that keeps ids of objects in its own subtree (a tile's booster child,
// say) defines `void RemapObjects(const ObjectRemap&)` and passes each such field through it, so a
// copy points at its own children instead of the template's.
class ObjectRemap {
public:
    explicit ObjectRemap(const std::unordered_map<ObjectId, ObjectId>& map) : map_(map) {}

    ObjectId operator()(ObjectId id) const {
        auto it = map_.find(id);
        return it == map_.end() ? id : it->second;
    }

private:
    const std::unordered_map<ObjectId, ObjectId>& map_;
};

// Readable type name for log lines ("cf::scene::Sprite").
std::string TypeName(std::type_index type);

// Behaviour hooks are plain member functions, found by signature:
//   void OnEnable(Scene&, ObjectId self);   the object became active in the hierarchy
//   void OnDisable(Scene&, ObjectId self);  it stopped being active (or is being destroyed)
//   void Update(Scene&, ObjectId self, float dt);  once per Scene::Update while active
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
concept HasRemap = requires(T& t, const ObjectRemap& m) {
    t.RemapObjects(m);
};

namespace detail {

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

private:
    T value_;
};

}  // namespace detail
}  // namespace cf::scene
