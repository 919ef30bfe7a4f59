#include "platform/scene/scene.h"

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/object_pool.h"

namespace cf::scene {

// The generation is printed too, so a log line tells a destroyed #5:1 from #5:2, which later took
// the same slot.
std::string ToString(ObjectId id) {
    return "#" + std::to_string(id.index) + ":" + std::to_string(id.generation);
}

// Throws on an unpaired id, so it suits lookups where a pair must exist; Find reports a miss as
// null instead.
ObjectId IdPairs::At(ObjectId from) const {
    if (const ObjectId* to = Find(from)) {
        return *to;
    }
    throw std::out_of_range("scene: no copy paired with " + ToString(from));
}

std::string TypeName(std::type_index type) {
    int status = 0;
    // The demangled text is allocated with malloc, so it is copied into a string and freed here.
    // On failure the raw type name is used, and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

// A pool holds a plain pointer to the scene and may outlive it, so the pools still attached are
// told to drop that pointer.
Scene::~Scene() {
    for (auto& [root, pool] : pools_) {
        pool->ForgetScene();
    }
}

void Scene::LogMissing(ObjectId id, std::string_view operation) {
    log::Error("scene: " + std::string(operation) + " on " +
               (id.IsNull() ? std::string("the null object") : "destroyed object " + ToString(id)));
}

// Does not test whether the slot is in use: for a free slot this is the id its next object will
// get. The index must be below the number of slots.
ObjectId Scene::IdOf(std::uint32_t index) const {
    return {index, slots_[index].generation};
}

ObjectId Scene::Create(std::string name, ObjectId parent) {
    Record* parentRecord = nullptr;
    if (!parent.IsNull()) {
        parentRecord = Find(parent);
        if (!parentRecord) {
            log::Error("scene: Create \"" + name + "\" under destroyed object " + ToString(parent) +
                       "; created at the root instead");
            parent = kNullObject;
        }
    }
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.live = slot.generation;
    slot.record = Record{};
    slot.record.name = std::move(name);
    slot.record.parent = parent;
    slot.record.parentRecord = parentRecord;
    slot.record.creation = nextCreation_++;
    slot.record.activeInHierarchy = parentRecord ? parentRecord->activeInHierarchy : true;
    Touch(slot.record);
    const ObjectId id{index, slot.generation};
    if (parentRecord) {
        parentRecord->children.push_back(id);
        ChildrenChanged(*parentRecord);
    } else {
        roots_.push_back(id);
    }
    ++aliveCount_;
    return id;
}

void Scene::Destroy(ObjectId id) {
    Record* record = FindOrLog(id, "Destroy");
    if (!record) {
        return;
    }
    if (record->activeInHierarchy) {
        // The subtree is switched off first, so OnDisable runs while its objects and components
        // still exist. With this flag cleared, Propagate arrives at inactive whatever parent state
        // it is given.
        record->activeSelf = false;
        auto changed = idScratch_.Borrow();
        PropagateCounted(id, true, *changed);
        RunActivationHooks(*changed, false);
        if (!IsAlive(id)) {
            return;  // a hook destroyed it already
        }
    }
    // A hook may have moved the object or switched it on again, so its parent and live counts are
    // read now. The counts must come off before Detach clears the parent link.
    Record& current = *Find(id);
    AdjustCounts(current.parent, -current.live);
    Detach(id, current);
    Free(id);
}

void Scene::Free(ObjectId id) {
    Record& record = *Find(id);
    const std::vector<ObjectId> children = std::move(record.children);
    for (ObjectId child : children) {
        if (IsAlive(child)) {
            Free(child);
        }
    }
    Record& freed = *Find(id);
    for (ComponentEntry& entry : freed.components) {
        Discard(std::move(entry.box));
    }
    Slot& slot = slots_[id.index];
    slot.record = Record{};
    slot.live = kDeadSlot;
    slot.generation = slot.generation + 1 == kDeadSlot ? 1 : slot.generation + 1;
    free_.push_back(id.index);
    --aliveCount_;
}

// Outside hooks the box is destroyed when this returns. During one it is parked, since the hook
// may be a method of the very component being dropped.
void Scene::Discard(std::unique_ptr<detail::ComponentBox> box) {
    if (hookDepth_ > 0) {
        graveyard_.push_back(std::move(box));
    }
}

Scene::SubtreeCounts Scene::CountsOf(const detail::ComponentBox& box) {
    return {box.HasUpdateHook() ? 1 : 0, box.Type() == typeid(Collider) ? 1 : 0};
}

Scene::SubtreeCounts Scene::CountsOf(const std::vector<ComponentEntry>& components) {
    SubtreeCounts counts;
    for (const ComponentEntry& entry : components) {
        if (entry.box) {
            counts += entry.counts;
        }
    }
    return counts;
}

Scene::ComponentEntry Scene::MakeEntry(detail::TypeKey type,
                                       std::unique_ptr<detail::ComponentBox> box) {
    const SubtreeCounts counts = CountsOf(*box);
    const bool hooks = box->HasActivationHooks();
    return {type, std::move(box), nextComponentSerial_++, 0, counts, hooks};
}

void Scene::AdjustCounts(ObjectId from, SubtreeCounts delta) {
    // A behaviour that stops being live may stay in the order: Update passes over it. Only one
    // that starts needs its place found.
    if (delta.updaters > 0) {
        // This comes before the walk and does not depend on it: when a root turns active, `from`
        // is null and no ancestor needs adjusting, yet the update order has changed.
        ++updateOrderVersion_;
    }
    if (delta.IsZero()) {
        return;
    }
    for (Record* record = Find(from); record; record = record->parentRecord) {
        record->live += delta;
    }
}

// The object must be in its parent's list, or among the roots, as the result of find is erased
// unchecked. Erasing keeps the siblings' order, which Update follows. Live counts are left alone,
// so callers take them off the ancestors first.
void Scene::Detach(ObjectId id, Record& record) {
    Record* parent = Find(record.parent);
    std::vector<ObjectId>& siblings = parent ? parent->children : roots_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), id));
    if (parent) {
        ChildrenChanged(*parent);
    }
    record.parent = kNullObject;
    record.parentRecord = nullptr;
    // The old ancestors were marked through ChildrenChanged. With the parent link gone, this
    // stamps the detached record alone.
    Touch(record);
}

const std::string& Scene::Name(ObjectId id) const {
    static const std::string kNone;
    const Record* record = Find(id);
    return record ? record->name : kNone;
}

void Scene::SetName(ObjectId id, std::string name) {
    if (Record* record = FindOrLog(id, "SetName")) {
        record->name = std::move(name);
        Touch(*record);
    }
}

// Living objects are numbered from 1, so 0 means the id is stale.
std::uint64_t Scene::CreationOrder(ObjectId id) const {
    const Record* record = Find(id);
    return record ? record->creation : 0;
}

ObjectId Scene::Parent(ObjectId id) const {
    const Record* record = Find(id);
    return record ? record->parent : kNullObject;
}

// The span views the stored list, so creating, destroying or reparenting children can invalidate
// it. Copy the ids before a loop that does so.
std::span<const ObjectId> Scene::Children(ObjectId id) const {
    const Record* record = Find(id);
    return record ? std::span<const ObjectId>(record->children) : std::span<const ObjectId>();
}

// An object does not count as its own descendant, and a null ancestor gives false even though
// roots have a null parent.
bool Scene::IsDescendantOf(ObjectId id, ObjectId ancestor) const {
    for (const Record* record = Find(id); record; record = record->parentRecord) {
        if (record->parent == ancestor && !ancestor.IsNull()) {
            return true;
        }
    }
    return false;
}

void Scene::SetParent(ObjectId child, ObjectId parent, bool keepWorld) {
    Record* record = FindOrLog(child, "SetParent");
    if (!record) {
        return;
    }
    if (!parent.IsNull() && !FindOrLog(parent, "SetParent (new parent)")) {
        return;
    }
    if (record->parent == parent) {
        return;
    }
    if (parent == child || IsDescendantOf(parent, child)) {
        log::Error("scene: SetParent of " + ToString(child) + " under " + ToString(parent) +
                   " would make a cycle; left where it is");
        return;
    }
    const Placement world = World(child);
    TreeReordered();
    AdjustCounts(record->parent, -record->live);
    Detach(child, *record);
    record->parent = parent;
    Record* parentRecord = Find(parent);
    record->parentRecord = parentRecord;
    (parentRecord ? parentRecord->children : roots_).push_back(child);
    if (parentRecord) {
        ChildrenChanged(*parentRecord);
    }
    AdjustCounts(parent, record->live);
    if (keepWorld) {
        record->transform = LocalTransformFor(parentRecord ? World(parent) : Placement{}, world);
    }
    Moved(*record);
    auto changed = idScratch_.Borrow();
    PropagateCounted(child, parentRecord ? parentRecord->activeInHierarchy : true, *changed);
    RunActivationHooks(*changed, record->activeInHierarchy);
}

bool Scene::ActiveSelf(ObjectId id) const {
    const Record* record = Find(id);
    return record && record->activeSelf;
}

bool Scene::ActiveInHierarchy(ObjectId id) const {
    const Record* record = Find(id);
    return record && record->activeInHierarchy;
}

// A stale id gives 0, the same as an object that was never switched off; PresenceOf tells the two
// apart.
std::uint32_t Scene::DeactivationCount(ObjectId id) const {
    const Record* record = Find(id);
    return record ? record->deactivations : 0;
}

void Scene::SetActive(ObjectId id, bool active) {
    Record* record = FindOrLog(id, active ? "SetActive(true)" : "SetActive(false)");
    if (!record || record->activeSelf == active) {
        return;
    }
    // Under an inactive parent just the flag changes: Propagate finds the effective state as it
    // was, and no hooks run.
    record->activeSelf = active;
    Touch(*record);
    const Record* parent = record->parentRecord;
    auto changed = idScratch_.Borrow();
    PropagateCounted(id, parent ? parent->activeInHierarchy : true, *changed);
    RunActivationHooks(*changed, active);
}

// Descendants of an object whose state did not change are already consistent.
void Scene::Propagate(ObjectId id, bool parentActive, std::vector<ObjectId>& changed) {
    Record& record = *Find(id);
    const bool now = parentActive && record.activeSelf;
    if (now == record.activeInHierarchy) {
        return;
    }
    record.activeInHierarchy = now;
    if (!now) {
        ++record.deactivations;
    }
    changed.push_back(id);
    const SubtreeCounts own = CountsOf(record.components);
    if (own.colliders != 0) {
        NoteLiveColliders(id, record, now);
    }
    if (now && own.updaters > 0 && record.orderBuild != orderBuild_) {
        listingStale_ = true;
    }
    SubtreeCounts live = now ? own : SubtreeCounts{};
    for (ObjectId child : record.children) {
        const Record& childRecord = *Find(child);
        // An inactive child stays inactive, its subtree with it, and counts nothing live.
        if (childRecord.activeSelf || childRecord.activeInHierarchy) {
            Propagate(child, now, changed);
            live += childRecord.live;
        }
    }
    record.live = live;
}

void Scene::PropagateCounted(ObjectId id, bool parentActive, std::vector<ObjectId>& changed) {
    Record& record = *Find(id);
    // Works out new minus old: a subtree going from 0 to 3 live updaters passes +3 up, and one
    // going from 3 to 0 passes -3. The walk starts at the parent because Propagate has already set
    // this record's own total.
    SubtreeCounts change = -record.live;
    Propagate(id, parentActive, changed);
    change += record.live;
    AdjustCounts(record.parent, change);
}

void Scene::RunActivationHooks(const std::vector<ObjectId>& changed, bool enabled) {
    auto calls = callScratch_.Borrow();
    for (ObjectId id : changed) {
        const std::vector<ComponentEntry>& components = Find(id)->components;
        const std::size_t count = components.size();
        const ComponentEntry* entries = components.data();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries[i].activationHooks) {
                calls->push_back({id, entries[i].serial, i});
            }
        }
    }
    if (calls->empty()) {
        return;
    }
    HookScope scope(*this);
    for (const ComponentCall& call : *calls) {
        Record* record = Find(call.id);
        // An earlier hook may have flipped it back or destroyed it.
        if (!record || record->activeInHierarchy != enabled) {
            continue;
        }
        ComponentEntry* entry = EntryOf(*record, call);
        if (entry == nullptr || !entry->box) {
            continue;
        }
        detail::ComponentBox* box = entry->box.get();
        Touch(*record);
        entry->changed = record->changed;
        if (enabled) {
            box->OnEnable(*this, call.id);
        } else {
            box->OnDisable(*this, call.id);
        }
    }
}

// Returns a reference to the stored transform, or to a shared identity for a stale id. Copy it to
// keep the old value across a change.
const Transform& Scene::LocalTransform(ObjectId id) const {
    static const Transform kIdentity;
    const Record* record = Find(id);
    return record ? record->transform : kIdentity;
}

void Scene::SetLocalTransform(ObjectId id, const Transform& transform) {
    if (Record* record = FindOrLog(id, "SetLocalTransform")) {
        record->transform = transform;
        Moved(*record);
    }
}

Placement Scene::World(ObjectId id) const {
    const Record* record = Find(id);
    return record ? WorldOf(*record) : Placement{};
}

const Placement& Scene::ComputeWorld(const Record& record) const {
    const Record* parent = record.parentRecord;
    if (parent) {
        record.world = Compose(WorldOf(*parent), record.transform);
        // Tells a later invalidation that it has to go down to the children. Without it the walk
        // would stop at the parent and leave this record's cached placement stale.
        parent->childWorldValid = true;
    } else {
        record.world = Compose(Placement{}, record.transform);
    }
    record.worldValid = true;
    return record.world;
}

// Stores the reading Touch has just taken. Unlike the changedBelow walk this one goes up to the
// root, because an ancestor with an older reading still needs the newer one.
void Scene::StampInactiveChange(Record& record) {
    for (Record* at = &record; at; at = at->parentRecord) {
        at->subtreeChanged = clock_;
    }
}

void Scene::InvalidateValidWorld(const Record& record) const {
    record.worldValid = false;
    // If no child's placement was worked out since the last invalidation, nothing below can be
    // valid, so a parent with many children is done without visiting them.
    if (!record.childWorldValid) {
        return;
    }
    record.childWorldValid = false;
    for (ObjectId child : record.children) {
        InvalidateWorld(*Find(child));
    }
}

void Scene::SetLocalPosition(ObjectId id, Vec3 position) {
    if (Record* record = FindOrLog(id, "SetLocalPosition")) {
        record->transform.localPosition = position;
        Moved(*record);
    }
}

void Scene::SetLocalRotation(ObjectId id, float degrees) {
    if (Record* record = FindOrLog(id, "SetLocalRotation")) {
        record->transform.localRotation = degrees;
        Moved(*record);
    }
}

void Scene::SetLocalScale(ObjectId id, Vec3 scale) {
    if (Record* record = FindOrLog(id, "SetLocalScale")) {
        record->transform.localScale = scale;
        Moved(*record);
    }
}

void Scene::SetWorldPosition(ObjectId id, Vec3 position) {
    if (Record* record = FindOrLog(id, "SetWorldPosition")) {
        const Record* parentRecord = record->parentRecord;
        const Placement parent = parentRecord ? WorldOf(*parentRecord) : Placement{};
        // The position is converted into the parent's frame; local rotation and scale stay as they
        // are.
        record->transform.localPosition = LocalPositionFor(parent, position);
        Moved(*record);
    }
}

detail::ComponentBox* Scene::AddBox(ObjectId id, std::unique_ptr<detail::ComponentBox> box) {
    Record* record = Find(id);
    if (!record) {
        log::Error(
            "scene: AddComponent<" + TypeName(box->Type()) + "> on " +
            (id.IsNull() ? std::string("the null object") : "destroyed object " + ToString(id)));
        return nullptr;
    }
    const detail::TypeKey type(box->Type());
    Touch(*record);
    for (ComponentEntry& entry : record->components) {
        if (entry.type == type) {
            entry.changed = record->changed;
            entry.box->AssignFrom(*box);
            ColliderMayChange(*record, entry);
            return entry.box.get();
        }
    }
    detail::ComponentBox* added = box.get();
    record->components.push_back(MakeEntry(type, std::move(box)));
    record->typeBits |= BitOf(type);
    record->orderBuild = 0;
    if (record->activeInHierarchy) {
        if (record->components.back().counts.updaters > 0) {
            listingStale_ = true;  // a live behaviour the listing lacks
        }
        AdjustCounts(id, CountsOf(*added));
        if (record->components.back().counts.colliders != 0) {
            NoteLiveCollider(id, *record, *static_cast<const Collider*>(added->Value()), true);
        }
    }
    if (record->activeInHierarchy && added->HasActivationHooks()) {
        HookScope scope(*this);
        added->OnEnable(*this, id);
    }
    return added;
}

bool Scene::RemoveBox(ObjectId id, const detail::TypeKey& type) {
    Record* record = Find(id);
    if (!record) {
        return false;
    }
    auto it = std::find_if(record->components.begin(), record->components.end(),
                           [&](const ComponentEntry& e) { return e.type == type; });
    if (it == record->components.end()) {
        return false;
    }
    HookScope scope(*this);
    Touch(*record);
    if (record->activeInHierarchy && it->counts.colliders != 0) {
        NoteLiveCollider(id, *record, *static_cast<const Collider*>(it->box->Value()), false);
    }
    std::unique_ptr<detail::ComponentBox> box = std::move(it->box);
    record->components.erase(it);
    CountTypeBits(*record);
    record->orderBuild = 0;
    if (record->activeInHierarchy) {
        AdjustCounts(id, -CountsOf(*box));
    }
    if (record->activeInHierarchy && box->HasActivationHooks()) {
        box->OnDisable(*this, id);
    }
    Discard(std::move(box));
    return true;
}

// Every change to which behaviours are live, or to the order of subtrees holding one, passes
// through AdjustCounts, so the order is redone only after one. It is the live part of the
// listing, which a walk of the tree is needed for only when a behaviour came alive that the
// listing lacks or subtrees moved.
const std::vector<Scene::ComponentCall>& Scene::UpdateOrder() {
    if (!updateOrderBuilt_ || builtUpdateVersion_ != updateOrderVersion_) {
        if (!updateOrderBuilt_ || listingStale_ || treeVersion_ != listedTreeVersion_) {
            const std::uint32_t previous = orderBuild_;
            orderBuild_ = orderBuild_ + 1 == 0 ? 1 : orderBuild_ + 1;  // 0 marks "never listed"
            BuildUpdateOrder(listedOrder_, orderBuild_, previous);
            listingStale_ = false;
            listedTreeVersion_ = treeVersion_;
        }
        updateOrder_.clear();
        for (const ComponentCall& call : listedOrder_) {
            const Record* record = Find(call.id);
            if (record && record->activeInHierarchy) {
                updateOrder_.push_back(call);
            }
        }
        updateOrderBuilt_ = true;
        builtUpdateVersion_ = updateOrderVersion_;
    }
    return updateOrder_;
}

void Scene::BuildUpdateOrder(std::vector<ComponentCall>& calls, std::uint32_t build,
                             std::uint32_t carry) {
    calls.clear();
    auto stackLease = idScratch_.Borrow();
    std::vector<ObjectId>& stack = *stackLease;
    // Depth first, leaving out inactive subtrees and those without a behaviour to update, except
    // where the last listing went: pooled effects come back where they were.
    const auto wanted = [build, carry](const Record& record) {
        return record.live.updaters > 0 || (build != 0 && carry != 0 && record.orderBuild == carry);
    };
    const auto pushWanted = [this, &stack, &wanted](const std::vector<ObjectId>& ids) {
        for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
            if (wanted(*Find(*it))) {
                stack.push_back(*it);
            }
        }
    };
    pushWanted(roots_);
    while (!stack.empty()) {
        const ObjectId id = stack.back();
        stack.pop_back();
        Record& record = *Find(id);
        std::int32_t own = 0;
        for (std::size_t i = 0; i < record.components.size(); ++i) {
            if (record.components[i].counts.updaters > 0) {
                calls.push_back({id, record.components[i].serial, i});
                ++own;
            }
        }
        const bool listedBefore = build != 0 && carry != 0 && record.orderBuild == carry;
        if (build != 0) {
            record.orderBuild = build;
        }
        if (record.live.updaters > own || listedBefore) {
            pushWanted(record.children);
        }
    }
}

void Scene::Update(float dt) {
    // The behaviours may change the scene and with it the order, but the order is rebuilt only
    // at the start of a pass, so it can be walked as it is; a pass started by a behaviour walks
    // a copy.
    auto nestedLease = callScratch_.Borrow();
    if (updating_) {
        BuildUpdateOrder(*nestedLease);
    }
    const std::vector<ComponentCall>& calls = updating_ ? *nestedLease : UpdateOrder();
    const bool outermost = !updating_;
    updating_ = true;
    HookScope scope(*this);
    for (const ComponentCall& call : calls) {
        Record* record = Find(call.id);
        if (!record || !record->activeInHierarchy) {
            continue;
        }
        if (ComponentEntry* entry = EntryOf(*record, call); entry && entry->box) {
            Touch(*record);
            entry->changed = record->changed;
            entry->box->Update(*this, call.id, dt);
        }
    }
    updating_ = !outermost;
}

std::optional<double> Scene::TimeToNextBehaviourFrame() {
    std::optional<double> next;
    for (const ComponentCall& call : UpdateOrder()) {
        Record* record = Find(call.id);
        if (!record || !record->activeInHierarchy) {
            continue;
        }
        if (const detail::ComponentBox* box = BoxOf(*record, call)) {
            const std::optional<double> due = box->FrameDue(*this, call.id);
            if (due && (!next || *due < *next)) {
                next = std::max(*due, 0.0);
                if (*next == 0.0) {
                    break;
                }
            }
        }
    }
    return next;
}

void Scene::AttachPool(ObjectId root, ObjectPool* pool) {
    pools_[root] = pool;
}

void Scene::DetachPool(ObjectId root) {
    pools_.erase(root);
}

// An entry can remain after the pool's object was destroyed, so the object is checked as well and
// such a pool is reported as null.
ObjectPool* Scene::PoolAt(ObjectId root) const {
    auto it = pools_.find(root);
    return it != pools_.end() && IsAlive(root) ? it->second : nullptr;
}

}  // namespace cf::scene
