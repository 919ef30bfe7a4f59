#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/scene/component_box.h"
#include "platform/scene/object_id.h"
#include "platform/scene/scratch_pool.h"
#include "platform/scene/transform.h"
#include "platform/scene/vec.h"

// Scene objects: named objects in a hierarchy, each with an active flag, a transform and typed
// components (at most one of each type). Objects are referred to by generational ObjectIds; an id
// of a destroyed object is stale: queries on it return null or defaults, changes log an error.
//
// Components are copyable values. A component type may be a behaviour: see the hooks in
// component_box.h. OnEnable runs when a behaviour becomes live (its object turns active in the
// hierarchy, or it is added to such an object), OnDisable when it stops (deactivation, removal,
// destruction). Within one change hooks run parents before children, components in the order they
// were added. Hooks may change the scene freely; a hook that destroys or returns its own object
// must not touch its own fields afterwards.
//
// Templates are ordinary objects, normally kept inactive so they are not drawn, updated or found
// (a factory function that builds one is a fine way to author it). Instantiate copies a template
// with its children and component values; the copy is active unless asked otherwise.
//
// Component pointers returned here stay valid until that component is removed or its object
// destroyed; keep the ObjectId, not the pointer, across frames.
namespace cf::scene {

class ObjectPool;
struct Collider;

struct InstantiateOptions {
    bool keepWorld = false;  // place the copy where the template is in the world, not at its local
    bool active = true;      // the copy's own active flag
};

class Scene {
public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A missing parent is logged and the object is created at the root.
    ObjectId Create(std::string name, ObjectId parent = kNullObject);
    // Destroys the object and its children; live behaviours get OnDisable first.
    void Destroy(ObjectId id);
    bool IsAlive(ObjectId id) const { return Find(id) != nullptr; }
    std::size_t ObjectCount() const { return aliveCount_; }

    const std::string& Name(ObjectId id) const;
    void SetName(ObjectId id, std::string name);
    // Later objects draw and pick above earlier ones at equal sorting order.
    std::uint64_t CreationOrder(ObjectId id) const;

    ObjectId Parent(ObjectId id) const;
    std::span<const ObjectId> Children(ObjectId id) const;
    std::span<const ObjectId> Roots() const { return roots_; }
    // Appends `child` to `parent`'s children (null parent: a root). keepWorld keeps its world
    // placement; otherwise its local transform is kept and it moves with the new parent.
    void SetParent(ObjectId child, ObjectId parent, bool keepWorld = true);
    bool IsDescendantOf(ObjectId id, ObjectId ancestor) const;

    bool ActiveSelf(ObjectId id) const;
    bool ActiveInHierarchy(ObjectId id) const;
    void SetActive(ObjectId id, bool active);
    // Grows each time the object stops being active in the hierarchy, so a holder of an id can
    // tell that the object was switched off (or returned to a pool and taken again) meanwhile.
    std::uint32_t DeactivationCount(ObjectId id) const;
    // IsAlive, ActiveInHierarchy and DeactivationCount in one lookup, for callers that ask every
    // frame (the tween engine).
    struct Presence {
        bool alive = false;
        bool activeInHierarchy = false;
        std::uint32_t deactivations = 0;
    };
    Presence PresenceOf(ObjectId id) const {
        const Record* record = Find(id);
        return record ? Presence{true, record->activeInHierarchy, record->deactivations}
                      : Presence{};
    }

    const Transform& LocalTransform(ObjectId id) const;
    void SetLocalTransform(ObjectId id, const Transform& transform);
    Placement World(ObjectId id) const;
    Vec3 LocalPosition(ObjectId id) const { return LocalTransform(id).localPosition; }
    float LocalRotation(ObjectId id) const { return LocalTransform(id).localRotation; }
    Vec3 LocalScale(ObjectId id) const { return LocalTransform(id).localScale; }
    Vec3 WorldPosition(ObjectId id) const { return World(id).position; }
    float WorldRotation(ObjectId id) const { return World(id).rotation; }
    Vec3 WorldScale(ObjectId id) const { return World(id).scale; }
    void SetLocalPosition(ObjectId id, Vec3 position);
    void SetLocalRotation(ObjectId id, float degrees);
    void SetLocalScale(ObjectId id, Vec3 scale);
    void SetWorldPosition(ObjectId id, Vec3 position);

    // Adding a type the object already has replaces that component's value (no hooks run).
    template <class T>
    T* AddComponent(ObjectId id, T value = T{});
    template <class T>
    T* GetComponent(ObjectId id);
    template <class T>
    const T* GetComponent(ObjectId id) const;
    template <class T>
    bool HasComponent(ObjectId id) const {
        return GetComponent<T>(id) != nullptr;
    }
    template <class T>
    bool RemoveComponent(ObjectId id);
    // The object itself first, then its descendants depth first; inactive ones only on request.
    template <class T>
    T* GetComponentInChildren(ObjectId id, bool includeInactive = false);
    template <class T>
    std::vector<T*> GetComponentsInChildren(ObjectId id, bool includeInactive = false);
    // Active objects carrying T, in creation order.
    template <class T>
    std::vector<ObjectId> FindObjectsOfType() const;
    // The same objects in slot order, without building a list: for per-frame callers that pick
    // by their own key. `visit` must not create, destroy or re-parent objects.
    template <class T, class Visit>
    void ForEachObjectOfType(Visit&& visit) const;

    // First active object of that name, depth first from the roots.
    ObjectId FindByName(std::string_view name) const;
    // Child by name or by a path of names ("Booster/Arrows"), active or not.
    ObjectId FindChild(ObjectId parent, std::string_view path) const;
    // The topmost active object whose Collider on `layer` (any layer when empty) contains the
    // point; topmost by the object's Sprite sorting order, then by creation order. z is ignored.
    ObjectId OverlapPoint(Vec3 worldPoint, std::string_view layer = {}) const;

    // Deep copy of `templ` and its children with all component values. Ids that components keep of
    // objects inside the template are remapped to the copy (see ObjectRemap).
    ObjectId Instantiate(ObjectId templ, ObjectId parent = kNullObject,
                         InstantiateOptions options = {});
    // Puts an inactive copy back into the template's state: names, transforms, active flags and
    // component values of the copied objects; components and children added since are dropped (a
    // pooled child goes back to its own pool), removed ones come back. The root keeps its parent
    // and active flag, and a component of type `keepOnRoot` if it has one (a pool's own mark);
    // keepWorld places it where the template is in the world. Objects that neither side changed
    // since they last matched are left as they are, so restoring an untouched copy is cheap.
    bool RestoreFromTemplate(ObjectId instance, ObjectId templ, bool keepWorld = false,
                             const std::type_info* keepOnRoot = nullptr);
    // An inactive copy that RestoreFromTemplate (same arguments) would leave exactly as it is:
    // nothing on either side changed since they last matched, and the root sits where a restore
    // would put it.
    bool MatchesTemplate(ObjectId instance, ObjectId templ, bool keepWorld = false) const;

    // Calls Update on every live behaviour, depth first from the roots. Objects created during the
    // pass get their first Update in the next one.
    void Update(float dt);
    // Seconds until a live behaviour next needs an Update (see FrameDue in component_box.h): 0
    // when one needs every frame, nothing when none waits for time to pass.
    std::optional<double> TimeToNextBehaviourFrame();

    // Pool bookkeeping for ObjectPool, keyed by the pool's own object.
    void AttachPool(ObjectId root, ObjectPool* pool);
    void DetachPool(ObjectId root);
    ObjectPool* PoolAt(ObjectId root) const;

private:
    // Components of two kinds on the objects of a subtree that are active in the hierarchy: the
    // per-frame Update and the point test skip subtrees that hold none.
    struct SubtreeCounts {
        std::int32_t updaters = 0;
        std::int32_t colliders = 0;

        SubtreeCounts& operator+=(const SubtreeCounts& other) {
            updaters += other.updaters;
            colliders += other.colliders;
            return *this;
        }
        SubtreeCounts operator-() const { return {-updaters, -colliders}; }
        bool IsZero() const { return updaters == 0 && colliders == 0; }
    };
    struct ComponentEntry {
        detail::TypeKey type;
        std::unique_ptr<detail::ComponentBox> box;
        std::uint64_t serial = 0;
        // Change clock reading of the last mutable access to the value (see Record::changed): a
        // restore puts back only the values changed on either side since the copy last matched.
        std::uint64_t changed = 0;
        SubtreeCounts counts;  // what the box adds while live, read without a virtual call
        bool activationHooks = false;
    };
    struct Record {
        std::string name;
        ObjectId parent;
        // The parent's record, for walks up the hierarchy. A parent outlives its children and
        // records stay in place, so it is valid while this one is alive.
        Record* parentRecord = nullptr;
        std::vector<ObjectId> children;
        Transform transform;
        std::vector<ComponentEntry> components;
        // A bit per component type held (see BitOf): most lookups of a missing type end here.
        std::uint64_t typeBits = 0;
        std::uint64_t creation = 0;
        ObjectId source;  // the object this one was copied from, for RestoreFromTemplate
        std::uint32_t deactivations = 0;
        // The number of the update listing that visited this object and holds its behaviours
        // (0: none did, or its components changed since).
        std::uint32_t orderBuild = 0;
        // Change clock readings: when what RestoreFromTemplate puts back (name, transform, active
        // flag, children, components and their values) last changed, and when the object last
        // matched its source. Any mutable access to a component counts as a change.
        std::uint64_t changed = 0;
        std::uint64_t synced = 0;
        // The latest change to this object or a descendant made while it was inactive: a copy
        // compares its template's reading with its own sync.
        std::uint64_t subtreeChanged = 0;
        // A descendant changed since this object last matched its source. Set up the ancestors
        // until one already has it, so that a restore walks only the parts that changed.
        bool changedBelow = false;
        // When the list of children last changed.
        std::uint64_t childrenChanged = 0;
        // World placement, kept until this object or an ancestor moves. An invalid record's
        // descendants are all invalid, so invalidation stops where it finds one.
        mutable Placement world;
        mutable bool worldValid = false;
        // A child's world placement was worked out since this one's was last invalidated.
        mutable bool childWorldValid = false;
        bool activeSelf = true;
        bool activeInHierarchy = true;
        SubtreeCounts live;  // of this object (when active) and its descendants
        // Where its collider was last listed among the live ones (layer group, position), so
        // taking it off the list needs no search; checked before use, as lists get rebuilt.
        mutable std::int32_t colliderGroup = -1;
        mutable std::int32_t colliderAt = -1;
    };
    // A power-of-two size turns the index into an offset with a shift.
    // Never an issued generation: generations run from 1 and skip it when they wrap.
    static constexpr std::uint32_t kDeadSlot = UINT32_MAX;
    struct alignas(256) Slot {
        std::uint32_t generation = 1;
        // The generation while alive, else kDeadSlot: one comparison finds a live object.
        std::uint32_t live = kDeadSlot;
        Record record;
    };
    static_assert((sizeof(Slot) & (sizeof(Slot) - 1)) == 0);
    static_assert(sizeof(Slot) == 256);
    using IdMap = IdPairs;

    // Keeps hook-removed components alive until no hook is running.
    class HookScope {
    public:
        explicit HookScope(Scene& scene) : scene_(scene) { ++scene_.hookDepth_; }
        // Inline: every hook call and update pass opens one.
        ~HookScope() {
            if (--scene_.hookDepth_ == 0 && !scene_.graveyard_.empty()) {
                scene_.graveyard_.clear();
            }
        }
        HookScope(const HookScope&) = delete;
        HookScope& operator=(const HookScope&) = delete;

    private:
        Scene& scene_;
    };

    // No slot has generation 0, so the null id fails the generation test.
    Record* Find(ObjectId id) {
        if (id.index >= slots_.size()) {
            return nullptr;
        }
        Slot& slot = slots_[id.index];
        return slot.live == id.generation ? &slot.record : nullptr;
    }
    const Record* Find(ObjectId id) const { return const_cast<Scene*>(this)->Find(id); }
    void Touch(Record& record) {
        record.changed = ++clock_;
        for (Record* at = record.parentRecord; at && !at->changedBelow; at = at->parentRecord) {
            at->changedBelow = true;
        }
        if (!record.activeInHierarchy) {
            StampInactiveChange(record);
        }
    }
    void StampInactiveChange(Record& record);
    void ChildrenChanged(Record& parent) {
        Touch(parent);
        parent.childrenChanged = parent.changed;
    }
    // The copy and all of its descendants still match the template and its descendants.
    bool SubtreeInSync(const Record& copy, ObjectId templ) const;
    void MarkSynced(const IdMap& map);
    const Placement& WorldOf(const Record& record) const {
        return record.worldValid ? record.world : ComputeWorld(record);
    }
    const Placement& ComputeWorld(const Record& record) const;
    // The record's placement or parent changed: its world placement and its descendants' are
    // stale. Moved also counts as a change for RestoreFromTemplate.
    void InvalidateWorld(const Record& record) const {
        if (record.worldValid) {
            InvalidateValidWorld(record);
        }
    }
    void InvalidateValidWorld(const Record& record) const;
    void Moved(Record& record) {
        Touch(record);
        InvalidateWorld(record);
        if (record.live.colliders > 0) {
            ++colliderEpoch_;  // a live collider in the subtree moves with it
        }
    }
    // An instance that still matches `source` as it was when they last matched.
    bool InSync(const Record& copy, ObjectId source) const;
    // FindBox for a caller that may change the component.
    detail::ComponentBox* FindBoxToChange(ObjectId id, const detail::TypeKey& type) {
        Record* record = Find(id);
        if (!record) {
            return nullptr;
        }
        ComponentEntry* entry = const_cast<ComponentEntry*>(EntryOf(*record, type));
        if (!entry) {
            return nullptr;
        }
        Touch(*record);
        entry->changed = record->changed;
        ColliderMayChange(*record, *entry);
        return entry->box.get();
    }
    // The point test keeps live colliders by layer, and a changed collider may have moved to
    // another one.
    void ColliderMayChange(const Record& record, const ComponentEntry& entry) {
        if (entry.counts.colliders != 0 && record.activeInHierarchy) {
            liveCollidersBuilt_ = false;
        }
    }
    Record* FindOrLog(ObjectId id, std::string_view operation) {
        Record* record = Find(id);
        if (!record) [[unlikely]] {
            LogMissing(id, operation);
        }
        return record;
    }
    static void LogMissing(ObjectId id, std::string_view operation);
    ObjectId IdOf(std::uint32_t index) const;

    detail::ComponentBox* AddBox(ObjectId id, std::unique_ptr<detail::ComponentBox> box);
    static std::uint64_t BitOf(const detail::TypeKey& type) {
        return std::uint64_t{1} << (type.hash & 63);
    }
    static void CountTypeBits(Record& record) {
        record.typeBits = 0;
        for (const ComponentEntry& entry : record.components) {
            record.typeBits |= BitOf(entry.type);
        }
    }
    // Inline: component lookups are the commonest call of all.
    [[gnu::always_inline]] static const ComponentEntry* EntryOf(const Record& record,
                                                                const detail::TypeKey& type) {
        if ((record.typeBits & BitOf(type)) == 0) {
            return nullptr;
        }
        for (const ComponentEntry& entry : record.components) {
            if (entry.type == type) {
                return &entry;
            }
        }
        return nullptr;
    }
    detail::ComponentBox* FindBox(ObjectId id, const detail::TypeKey& type) const {
        const Record* record = Find(id);
        if (!record) {
            return nullptr;
        }
        const ComponentEntry* entry = EntryOf(*record, type);
        return entry ? entry->box.get() : nullptr;
    }
    bool RemoveBox(ObjectId id, const detail::TypeKey& type);
    detail::ComponentBox* FindInSubtree(ObjectId id, const detail::TypeKey& type,
                                        bool includeInactive);
    void CollectInSubtree(ObjectId id, const detail::TypeKey& type, bool includeInactive,
                          std::vector<detail::ComponentBox*>& out);
    std::vector<ObjectId> FindWith(const detail::TypeKey& type) const;
    // Calls visit(id) for each active object carrying `type`, in slot order.
    template <class Visit>
    void VisitWith(const detail::TypeKey& type, Visit&& visit) const;
    void Discard(std::unique_ptr<detail::ComponentBox> box);

    void Detach(ObjectId id, Record& record);
    static SubtreeCounts CountsOf(const detail::ComponentBox& box);
    ComponentEntry MakeEntry(detail::TypeKey type, std::unique_ptr<detail::ComponentBox> box);
    static SubtreeCounts CountsOf(const std::vector<ComponentEntry>& components);
    // Adds `delta` to `from` and each of its ancestors.
    void AdjustCounts(ObjectId from, SubtreeCounts delta);
    void Propagate(ObjectId id, bool parentActive, std::vector<ObjectId>& changed);
    // Propagate, then the change of the subtree's live counts passed on to its ancestors.
    void PropagateCounted(ObjectId id, bool parentActive, std::vector<ObjectId>& changed);
    void RunActivationHooks(const std::vector<ObjectId>& changed, bool enabled);
    void Free(ObjectId id);

    ObjectId CopySubtree(ObjectId templ, ObjectId parent, IdMap& map);
    // Pairs the instance's subtree with the template's into `map`, and into `stale` the pairs
    // whose components must be put back.
    void RestoreStructure(ObjectId instance, ObjectId templ, IdMap& map, IdMap& stale, bool isRoot);
    // A subtree in sync with its template: its pairs, unchecked.
    void PairSubtree(ObjectId instance, ObjectId templ, IdMap& map) const;
    // The instance's children are copies of the template's children, one each, in order.
    bool SameChildren(ObjectId instance, ObjectId templ) const;
    // samePairs: the pairs are those the last restore of the root left.
    void RestoreComponents(ObjectId instance, ObjectId templ, const ObjectRemap& remap,
                           const detail::TypeKey* keep, bool samePairs);
    void ReleaseRuntimeChild(ObjectId child, ObjectId parent);

    // Records in fixed-size chunks: they stay in place while hooks create objects. An index finds
    // its record through a flat table of addresses, one load for the commonest lookup of all.
    template <class T>
    class ChunkedStore {
    public:
        std::size_t size() const { return size_; }
        T& operator[](std::size_t i) { return *at_[i]; }
        const T& operator[](std::size_t i) const { return *at_[i]; }
        T& emplace_back() {
            const std::size_t i = at_.size();
            if (i == chunks_.size() * kChunk) {
                chunks_.push_back(std::make_unique<std::array<T, kChunk>>());
            }
            at_.push_back(&(*chunks_[i >> kShift])[i & kMask]);
            ++size_;
            return *at_.back();
        }

    private:
        static constexpr std::size_t kShift = 8;
        static constexpr std::size_t kChunk = std::size_t{1} << kShift;
        static constexpr std::size_t kMask = kChunk - 1;
        std::vector<std::unique_ptr<std::array<T, kChunk>>> chunks_;
        std::vector<T*> at_;
        std::size_t size_ = 0;  // at_.size(), kept apart for the bounds test of every lookup
    };
    ChunkedStore<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<ObjectId> roots_;
    std::unordered_map<ObjectId, ObjectPool*> pools_;
    std::vector<std::unique_ptr<detail::ComponentBox>> graveyard_;
    std::uint64_t nextCreation_ = 1;
    std::uint64_t nextComponentSerial_ = 1;
    std::uint64_t clock_ = 0;
    // The objects with a live Collider, for OverlapPoint: built by a walk once, then kept as
    // colliders come and go (records and boxes stay in place until removed). A collider handed
    // out for change may have changed its layer, so the next test walks again.
    struct LiveCollider {
        ObjectId id;
        const Record* record = nullptr;
        const Collider* collider = nullptr;
    };
    // Grouped by layer: a query on one layer looks at that layer's colliders only.
    // How far from its centre a collider can be hit (see BeyondReach), one per live collider.
    struct Reach {
        float x = 0.0f;
        float y = 0.0f;
        float reach = 0.0f;
        bool unbounded = false;  // a zero scale: no early out
    };
    struct LayerColliders {
        std::string layer;
        std::vector<LiveCollider> colliders;
        // Worked out for colliderEpoch_ `reachEpoch`: while nothing moves (a drag over a settled
        // board) each test reads these instead of every collider's placement.
        std::vector<Reach> reach;
        std::uint64_t reachEpoch = 0;
    };
    const std::vector<LayerColliders>& LiveColliders() const;
    // The index of the layer's group, added when missing.
    std::size_t CollidersOn(std::string_view layer) const;
    void ListLiveCollider(std::size_t group, ObjectId id, const Record& record,
                          const Collider& collider) const;
    // The record's colliders began or stopped being live.
    void NoteLiveColliders(ObjectId id, const Record& record, bool live);
    void NoteLiveCollider(ObjectId id, const Record& record, const Collider& collider, bool live);
    mutable std::vector<LayerColliders> liveColliders_;
    mutable std::size_t lastColliderGroup_ = 0;  // the group CollidersOn found last
    mutable bool liveCollidersBuilt_ = false;
    // Bumped whenever a live collider is listed, unlisted or moved (or the lists are rebuilt).
    mutable std::uint64_t colliderEpoch_ = 1;
    // A hook to call, found again by serial in case an earlier hook changed the object.
    struct ComponentCall {
        ObjectId id;
        std::uint64_t serial;
        std::size_t index = 0;  // where the component was; usually it still is
    };
    // The component of the call, or null when it is gone.
    static ComponentEntry* EntryOf(Record& record, const ComponentCall& call) {
        std::vector<ComponentEntry>& components = record.components;
        if (call.index < components.size() && components[call.index].serial == call.serial) {
            return &components[call.index];
        }
        for (ComponentEntry& entry : components) {
            if (entry.serial == call.serial) {
                return &entry;
            }
        }
        return nullptr;
    }
    static detail::ComponentBox* BoxOf(Record& record, const ComponentCall& call) {
        ComponentEntry* entry = EntryOf(record, call);
        return entry ? entry->box.get() : nullptr;
    }
    ScratchPool<std::vector<ObjectId>> idScratch_;
    ScratchPool<std::vector<ComponentCall>> callScratch_;
    ScratchPool<IdMap> mapScratch_;
    // The key of a type named at run time; a type's hash is worked out from its name, so the
    // last one is kept (pools name the same type every time).
    const detail::TypeKey& KeyFor(const std::type_info& type) {
        if (lastKeyType_ != &type) {
            lastKey_.emplace(std::type_index(type));
            lastKeyType_ = &type;
        }
        return *lastKey_;
    }
    const std::type_info* lastKeyType_ = nullptr;
    std::optional<detail::TypeKey> lastKey_;
    // Per object index, the pairs of a restored copy with its template as its last restore left
    // them: a restore that finds no change below the root reuses them. Kept apart from the
    // records, which stay small.
    struct RestoredPairs {
        std::uint32_t generation = 0;
        IdMap pairs;
    };
    std::vector<RestoredPairs> restoredPairs_;
    const IdMap* RestoredPairsOf(ObjectId id) const {
        return id.index < restoredPairs_.size() &&
                       restoredPairs_[id.index].generation == id.generation
                   ? &restoredPairs_[id.index].pairs
                   : nullptr;
    }
    // The behaviours Update calls, in order, as of updateOrderVersion_.
    const std::vector<ComponentCall>& UpdateOrder();
    // Lists the behaviours of live objects depth first. `build`, when not 0, is noted on each
    // object visited, and the objects noted with `carry` are visited again, live or not.
    void BuildUpdateOrder(std::vector<ComponentCall>& calls, std::uint32_t build = 0,
                          std::uint32_t carry = 0);
    // Children were put in another order, or a subtree moved: the listing's order may be off.
    void TreeReordered() { ++treeVersion_; }
    std::vector<ComponentCall> updateOrder_;
    // The listing the order is taken from: the calls of every live behaviour and of some that
    // stopped being live, in the order a walk of the tree gives them.
    std::vector<ComponentCall> listedOrder_;
    std::uint64_t updateOrderVersion_ = 0;
    std::uint64_t builtUpdateVersion_ = 0;
    std::uint32_t orderBuild_ = 0;  // the listing's number, noted on the objects it holds
    bool listingStale_ = false;     // a behaviour came alive that the listing lacks
    std::uint64_t treeVersion_ = 0;
    std::uint64_t listedTreeVersion_ = 0;
    bool updateOrderBuilt_ = false;
    bool updating_ = false;
    std::size_t aliveCount_ = 0;
    int hookDepth_ = 0;
};

template <class T>
T* Scene::AddComponent(ObjectId id, T value) {
    detail::ComponentBox* box = AddBox(id, std::make_unique<detail::Box<T>>(std::move(value)));
    return box ? static_cast<T*>(box->Value()) : nullptr;
}

template <class T>
T* Scene::GetComponent(ObjectId id) {
    detail::ComponentBox* box = FindBoxToChange(id, detail::KeyOf<T>());
    return box ? static_cast<T*>(box->Value()) : nullptr;
}

template <class T>
const T* Scene::GetComponent(ObjectId id) const {
    const detail::ComponentBox* box = FindBox(id, detail::KeyOf<T>());
    return box ? static_cast<const T*>(box->Value()) : nullptr;
}

template <class T>
bool Scene::RemoveComponent(ObjectId id) {
    return RemoveBox(id, detail::KeyOf<T>());
}

template <class T>
T* Scene::GetComponentInChildren(ObjectId id, bool includeInactive) {
    detail::ComponentBox* box = FindInSubtree(id, detail::KeyOf<T>(), includeInactive);
    return box ? static_cast<T*>(box->Value()) : nullptr;
}

template <class T>
std::vector<T*> Scene::GetComponentsInChildren(ObjectId id, bool includeInactive) {
    std::vector<detail::ComponentBox*> boxes;
    CollectInSubtree(id, detail::KeyOf<T>(), includeInactive, boxes);
    std::vector<T*> found;
    found.reserve(boxes.size());
    for (detail::ComponentBox* box : boxes) {
        found.push_back(static_cast<T*>(box->Value()));
    }
    return found;
}

template <class T>
std::vector<ObjectId> Scene::FindObjectsOfType() const {
    return FindWith(detail::KeyOf<T>());
}

template <class T, class Visit>
void Scene::ForEachObjectOfType(Visit&& visit) const {
    VisitWith(detail::KeyOf<T>(), visit);
}

template <class Visit>
void Scene::VisitWith(const detail::TypeKey& type, Visit&& visit) const {
    const std::uint32_t count = static_cast<std::uint32_t>(slots_.size());
    for (std::uint32_t index = 0; index < count; ++index) {
        const Slot& slot = slots_[index];
        if (slot.live != kDeadSlot && slot.record.activeInHierarchy &&
            EntryOf(slot.record, type) != nullptr) {
            visit(IdOf(index));
        }
    }
}

}  // namespace cf::scene
