#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/ecs/entity.h"
#include "platform/ecs/world.h"
#include "platform/scene/object_id.h"
#include "platform/scene/scene.h"

// Piece objects and their entities. A piece object carries an EntityBinding with the component
// values authored for it (TileData, TileLevel, markers, ...). Each time the object becomes active
// (taken from its pool) a fresh entity is made in the world with exactly those values plus a
// PieceObject back-reference; when it stops being active (returned) the entity is destroyed with
// everything added to it at run time. So an entity lives exactly as long as its object is active.
//
// Activation creates an entity and adds components, so taking or returning a piece inside an ECS
// query loop is a structural change: collect first (see platform/ecs/world.h).
//
// The world must outlive every scene object bound to it (declare the World before the Scene).
namespace cf::board {

// On every piece entity: the object that shows it.
struct PieceObject {
    scene::ObjectId object;
};

class EntityBinding {
public:
    EntityBinding() = default;
    explicit EntityBinding(ecs::World& world) : world_(&world) {}

    // Authors a component value; a second value of the same type replaces the first.
    template <class T>
    EntityBinding& Author(T value = {}) {
        // Authoring happens while templates are built; the list is copied on write so that
        // copies made earlier keep theirs.
        auto list = authored_ ? std::make_shared<AuthoredList>(*authored_)
                              : std::make_shared<AuthoredList>();
        auto stored = std::make_shared<const T>(std::move(value));
        bool replaced = false;
        for (AuthoredValue& entry : *list) {
            if (entry.type == typeid(T)) {
                entry.value = std::move(stored);
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            list->push_back({typeid(T), std::move(stored), &AddAuthored<T>});
        }
        authored_ = std::move(list);
        return *this;
    }

    // The authored value of T, or null.
    template <class T>
    const T* Authored() const {
        if (!authored_) {
            return nullptr;
        }
        for (const AuthoredValue& entry : *authored_) {
            if (entry.type == typeid(T)) {
                return static_cast<const T*>(entry.value.get());
            }
        }
        return nullptr;
    }

    // The live entity; null while the object is inactive.
    ecs::Entity Entity() const { return entity_; }
    ecs::World* BoundWorld() const { return world_; }

    void OnEnable(scene::Scene& scene, scene::ObjectId self);
    void OnDisable(scene::Scene& scene, scene::ObjectId self);

private:
    struct AuthoredValue {
        std::type_index type;
        // Shared between copies: authored values are never changed after authoring.
        std::shared_ptr<const void> value;
        void (*add)(ecs::World&, ecs::Entity, const void*);
    };

    template <class T>
    static void AddAuthored(ecs::World& world, ecs::Entity entity, const void* value) {
        world.Add<T>(entity, *static_cast<const T*>(value));
    }

    using AuthoredList = std::vector<AuthoredValue>;

    ecs::World* world_ = nullptr;
    ecs::Entity entity_;
    // One block shared by every copy of a piece: pool restores copy a pointer, not the list.
    std::shared_ptr<const AuthoredList> authored_;
};

// The live entity of a piece object; null for an object without a binding or an inactive one.
inline ecs::Entity EntityOf(const scene::Scene& scene, scene::ObjectId object) {
    const EntityBinding* binding = scene.GetComponent<EntityBinding>(object);
    return binding != nullptr ? binding->Entity() : ecs::Entity{};
}
// The object of a piece entity; null for holes, event entities and stale handles.
inline scene::ObjectId ObjectOf(const ecs::World& world, ecs::Entity entity) {
    const PieceObject* piece = world.TryGet<PieceObject>(entity);
    return piece != nullptr ? piece->object : scene::kNullObject;
}

}  // namespace cf::board
