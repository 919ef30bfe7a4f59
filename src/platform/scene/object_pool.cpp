#include "platform/scene/object_pool.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "platform/log/log.h"

namespace cf::scene {

// AttachPool ties the root's id to this pool's address, so that ReturnToPool can get from a tag to
// the pool through PoolAt.
ObjectPool::ObjectPool(Scene& scene, ObjectId templ, int initialSize, std::string name,
                       ObjectId parent)
    : Template(templ), InitialSize(initialSize), scene_(&scene), name_(std::move(name)) {
    root_ = scene.Create(name_, parent);
    scene.AttachPool(root_, this);
}

// Detaching comes first, so that nothing run while the root is being destroyed can reach this
// half-destroyed pool through it.
ObjectPool::~ObjectPool() {
    if (!scene_) {
        return;
    }
    scene_->DetachPool(root_);
    if (scene_->IsAlive(root_)) {
        scene_->Destroy(root_);
    }
}

ObjectId ObjectPool::NewInstance() {
    if (!scene_) {
        return kNullObject;
    }
    if (!scene_->IsAlive(Template)) {
        log::Error("pool \"" + name_ + "\": its template " + ToString(Template) +
                   " is missing; no object made");
        return kNullObject;
    }
    // The copy is made inactive so that it already has its tag when it is first activated; an
    // OnEnable hook may then return it to the pool.
    const ObjectId obj = scene_->Instantiate(Template, root_, {.keepWorld = true, .active = false});
    if (!obj.IsNull()) {
        scene_->AddComponent(obj, PooledObject{root_});
    }
    return obj;
}

// Adds InitialSize objects on top of those already stacked, so a second call with 10 stacks 10
// more. It stops at the first failure, which logs a missing template once and not once per object.
void ObjectPool::Initialize() {
    for (int i = 0; i < InitialSize; ++i) {
        const ObjectId obj = NewInstance();
        if (obj.IsNull()) {
            return;
        }
        instances_.push_back(obj);
    }
}

// The object goes straight to the caller and enters the stack only when it is returned.
ObjectId ObjectPool::CreateInstance() {
    const ObjectId obj = NewInstance();
    if (!obj.IsNull()) {
        scene_->SetActive(obj, true);
    }
    return obj;
}

ObjectId ObjectPool::GetObject() {
    if (!scene_) {
        return kNullObject;
    }
    while (!instances_.empty()) {
        const ObjectId obj = instances_.back();
        instances_.pop_back();
        if (!scene_->IsAlive(obj)) {
            continue;  // destroyed while stacked
        }
        // Anything done to it while it sat in the stack is undone here too; usually nothing was,
        // and the restore it had on its way back still holds.
        if (scene_->Parent(obj) != root_ || !scene_->MatchesTemplate(obj, Template, true)) {
            scene_->SetActive(obj, false);
            Settle(obj);
        }
        scene_->SetActive(obj, true);
        return obj;
    }
    return CreateInstance();
}

void ObjectPool::Settle(ObjectId obj) {
    scene_->SetParent(obj, root_, false);
    if (scene_->IsAlive(Template)) {
        scene_->RestoreFromTemplate(obj, Template, true, &typeid(PooledObject));
    } else {
        log::Error("pool \"" + name_ + "\": its template " + ToString(Template) + " is missing; " +
                   ToString(obj) + " keeps its run-time state");
    }
    // Returns compare this tag with root_, so an object left with a missing or foreign one would
    // be refused by its own pool later.
    const PooledObject* pooled = std::as_const(*scene_).GetComponent<PooledObject>(obj);
    if (!pooled || pooled->Pool != root_) {
        scene_->AddComponent(obj, PooledObject{root_});
    }
}

void ObjectPool::ReturnObject(ObjectId obj) {
    if (!scene_) {
        return;
    }
    if (!scene_->IsAlive(obj)) {
        log::Error("pool \"" + name_ + "\": ReturnObject of destroyed object " + ToString(obj));
        return;
    }
    // Ownership goes by the tag, not by the parent, so an object that was moved elsewhere in the
    // scene can still come back.
    const PooledObject* pooled = std::as_const(*scene_).GetComponent<PooledObject>(obj);
    if (!pooled || pooled->Pool != root_) {
        log::Error("pool \"" + name_ + "\": " + ToString(obj) + " \"" + scene_->Name(obj) +
                   "\" was not made by this pool; only deactivated");
        scene_->SetActive(obj, false);
        return;
    }
    ReturnOwn(obj);
}

void ObjectPool::ReturnOwn(ObjectId obj) {
    // Deactivating can run OnDisable hooks, which may destroy the object or return it themselves.
    // That is why both checks come after it: a second entry in the stack would hand one object to
    // two users.
    scene_->SetActive(obj, false);
    if (!scene_->IsAlive(obj) ||
        std::find(instances_.begin(), instances_.end(), obj) != instances_.end()) {
        return;
    }
    Settle(obj);
    instances_.push_back(obj);
}

void ObjectPool::Reset() {
    if (!scene_) {
        return;
    }
    // The children are collected before any is returned, because a return runs hooks and reparents
    // objects, which could disturb the list being walked. Direct children of root_ that are active
    // and tagged are taken; objects moved to another parent are not.
    objectsToReturn_.clear();
    for (ObjectId child : scene_->Children(root_)) {
        if (scene_->ActiveSelf(child) && scene_->HasComponent<PooledObject>(child)) {
            objectsToReturn_.push_back(child);
        }
    }
    for (ObjectId obj : objectsToReturn_) {
        ReturnObject(obj);
    }
}

// Counts direct children of root_ by their own active flag, so an object in use under another
// parent is not included.
int ObjectPool::ActiveCount() const {
    if (!scene_) {
        return 0;
    }
    const auto children = scene_->Children(root_);
    return static_cast<int>(std::count_if(children.begin(), children.end(),
                                          [&](ObjectId c) { return scene_->ActiveSelf(c); }));
}

void ReturnToPool(Scene& scene, ObjectId obj) {
    if (!scene.IsAlive(obj)) {
        log::Error("pool: ReturnToPool of destroyed object " + ToString(obj));
        return;
    }
    const PooledObject* pooled = std::as_const(scene).GetComponent<PooledObject>(obj);
    // The tag holds the root's id rather than a pointer, so a pool that is gone shows up as null
    // here and the object is merely switched off.
    ObjectPool* pool = pooled ? scene.PoolAt(pooled->Pool) : nullptr;
    if (!pool) {
        log::Error("pool: " + ToString(obj) + " \"" + scene.Name(obj) +
                   "\" has no live pool to return to; only deactivated");
        scene.SetActive(obj, false);
        return;
    }
    pool->ReturnOwn(obj);
}

// With Delay 1.0 and steps of 0.4, accTime reaches 0.4, 0.8, then 1.2, and the object goes back on
// the third update. The return stays the last statement because it can restore this very
// component.
void AutoKillPooled::Update(Scene& scene, ObjectId self, float dt) {
    accTime += dt;
    if (accTime >= Delay) {
        ReturnToPool(scene, self);
    }
}

}  // namespace cf::scene
