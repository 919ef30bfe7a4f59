#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/object_id.h"
#include "platform/scene/scene.h"

namespace cf::scene {

// Added to every object a pool creates.
struct PooledObject {
    ObjectId Pool;  // the object of the pool that made it (ObjectPool::Root)
};

// Recycles copies of a template. The pool has an object of its own in the scene and keeps its
// copies as children of it. Taking a copy (GetObject) gives it the template's values again and
// activates it; returning it deactivates it, moves it back under the pool and drops whatever was
// added to it at run time (see Scene::RestoreFromTemplate), so each use starts from the authored
// state. The pool must not be moved; it may outlive its scene.
class ObjectPool {
public:
    ObjectPool(Scene& scene, ObjectId templ, int initialSize, std::string name = "ObjectPool",
               ObjectId parent = kNullObject);
    // Destroys the pool's object, and with it every copy still under it.
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    ObjectId Template;
    int InitialSize = 0;

    // Adds InitialSize more inactive copies to the stack; every call adds more.
    void Initialize();
    // A new active copy placed where the template is in the world, carrying PooledObject.
    ObjectId CreateInstance();
    // Pops a copy (or creates one when none is stacked), activates it and returns it.
    ObjectId GetObject();
    // Deactivates `obj` and stacks it, unless it is stacked already.
    void ReturnObject(ObjectId obj);
    // Returns every active copy among the pool's children.
    void Reset();

    ObjectId Root() const { return root_; }
    const std::string& Name() const { return name_; }
    // Active objects among the pool's children: the copies that are out.
    int ActiveCount() const;
    std::size_t StackedCount() const { return instances_.size(); }

    // Called by the scene when it goes away first.
    void ForgetScene() { scene_ = nullptr; }

private:
    friend void ReturnToPool(Scene& scene, ObjectId obj);

    ObjectId NewInstance();
    void Settle(ObjectId obj);
    // ReturnObject for an object known to be alive and made by this pool.
    void ReturnOwn(ObjectId obj);

    Scene* scene_;
    std::string name_;
    ObjectId root_;
    std::vector<ObjectId> instances_;        // stacked inactive copies
    std::vector<ObjectId> objectsToReturn_;  // scratch for Reset
};

// Returns `obj` to the pool its PooledObject names. Without a live pool it is logged and only
// deactivated.
void ReturnToPool(Scene& scene, ObjectId obj);

// Returns its object to its pool Delay seconds after each activation (particle effects).
struct AutoKillPooled {
    float Delay = 2.0f;
    float accTime = 0.0f;

    void OnEnable(Scene&, ObjectId) { accTime = 0.0f; }
    void Update(Scene& scene, ObjectId self, float dt);
    std::optional<double> FrameDue(const Scene&, ObjectId) const {
        return static_cast<double>(Delay - accTime);
    }
};

}  // namespace cf::scene
