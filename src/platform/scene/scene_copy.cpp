#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/log/log.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene.h"

namespace cf::scene {

// The copy is built with an inactive root so no hook sees a half-built object.
ObjectId Scene::CopySubtree(ObjectId templ, ObjectId parent, IdMap& map) {
    // Gathered first: the copy may be placed inside the template itself.
    auto orderLease = idScratch_.Borrow();
    auto stackLease = idScratch_.Borrow();
    std::vector<ObjectId>& order = *orderLease;
    std::vector<ObjectId>& stack = *stackLease;
    stack.push_back(templ);
    while (!stack.empty()) {
        const ObjectId id = stack.back();
        stack.pop_back();
        order.push_back(id);
        const std::vector<ObjectId>& children = Find(id)->children;
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    for (ObjectId source : order) {
        const bool isRoot = source == templ;
        const ObjectId copyParent = isRoot ? parent : map.At(Find(source)->parent);
        const ObjectId id = Create(Find(source)->name, copyParent);
        Record& copy = *Find(id);
        const Record& original = *Find(source);
        copy.transform = original.transform;
        copy.source = source;
        copy.activeSelf = isRoot ? false : original.activeSelf;
        copy.activeInHierarchy = false;
        copy.components.reserve(original.components.size());
        for (const ComponentEntry& entry : original.components) {
            copy.components.push_back(MakeEntry(entry.type, entry.box->Clone()));
        }
        copy.typeBits = original.typeBits;
        map.Append(source, id);
    }
    return map.At(templ);
}

// A null parent is accepted and gives a copy without a parent; a non-null parent that cannot be
// found fails the call before anything is created.
ObjectId Scene::Instantiate(ObjectId templ, ObjectId parent, InstantiateOptions options) {
    if (!FindOrLog(templ, "Instantiate (template)")) {
        return kNullObject;
    }
    if (!parent.IsNull() && !FindOrLog(parent, "Instantiate (parent)")) {
        return kNullObject;
    }
    auto lease = mapScratch_.Borrow();
    IdMap& map = *lease;
    const ObjectId copy = CopySubtree(templ, parent, map);
    const ObjectRemap remap(map);
    // Remapping waits until the whole subtree is copied, since a component may refer to an object
    // that comes later in the copy order.
    for (const auto& [source, id] : map) {
        for (ComponentEntry& entry : Find(id)->components) {
            entry.box->Remap(remap);
        }
    }
    if (options.keepWorld) {
        Find(copy)->transform =
            LocalTransformFor(parent.IsNull() ? Placement{} : World(parent), World(templ));
    }
    // Stamped before activation, so a change noted while the copy becomes active is not hidden by
    // the stamp.
    MarkSynced(map);
    if (options.active) {
        SetActive(copy, true);
    }
    return copy;
}

// Covers the object itself, not its children. The comparison is strict: with synced at 12, a
// change at 11 is covered, while one at 12 counts as newer.
bool Scene::InSync(const Record& copy, ObjectId source) const {
    const Record* original = Find(source);
    return copy.source == source && original && copy.changed < copy.synced &&
           original->changed < copy.synced;
}

// Every change is noted on the changed object's ancestors (changedBelow); a template, being
// inactive, also stamps its ancestors with the time. A template that is active itself is not
// followed that closely.
bool Scene::SubtreeInSync(const Record& copy, ObjectId templ) const {
    const Record* original = Find(templ);
    return original && !original->activeInHierarchy && copy.source == templ &&
           copy.changed < copy.synced && !copy.changedBelow && original->changed < copy.synced &&
           original->subtreeChanged < copy.synced;
}

// One new clock value serves all pairs. The map must hold the whole subtree, because clearing
// changedBelow on an ancestor would otherwise hide a changed object that was left out.
void Scene::MarkSynced(const IdMap& map) {
    const std::uint64_t now = ++clock_;
    for (const auto& [source, id] : map) {
        Record& record = *Find(id);
        record.synced = now;
        record.changedBelow = false;
    }
}

bool Scene::RestoreFromTemplate(ObjectId instance, ObjectId templ, bool keepWorld,
                                const std::type_info* keepOnRoot) {
    Record* record = FindOrLog(instance, "RestoreFromTemplate");
    if (!record || !FindOrLog(templ, "RestoreFromTemplate (template)")) {
        return false;
    }
    if (record->activeInHierarchy) {
        log::Error("scene: RestoreFromTemplate of " + ToString(instance) + " \"" + record->name +
                   "\" while it is active; deactivate it first");
        return false;
    }
    // Only an object with children can contain the other.
    const bool templHasChildren = !Find(templ)->children.empty();
    if (instance == templ || (templHasChildren && IsDescendantOf(instance, templ)) ||
        (!record->children.empty() && IsDescendantOf(templ, instance))) {
        log::Error("scene: RestoreFromTemplate of " + ToString(instance) + " from " +
                   ToString(templ) + ": one contains the other");
        return false;
    }
    const bool untouched = SubtreeInSync(*record, templ);
    // The structure pass leaves pairs that are in sync alone and copies its share of the rest
    // without marking them; the component pass then puts back the values of those it listed.
    std::optional<ScratchPool<IdMap>::Lease> lease;
    if (!untouched) {
        lease.emplace(mapScratch_);
    }
    // Nothing below the root changed on either side since the last restore: the pairs are those
    // it left, and only the root may need its values back.
    const Record& original = *Find(templ);
    const IdMap* restored = untouched ? nullptr : RestoredPairsOf(instance);
    const bool sameBelow = restored != nullptr && record->source == templ &&
                           !original.activeInHierarchy && !record->changedBelow &&
                           record->childrenChanged < record->synced &&
                           original.subtreeChanged < record->synced;
    if (!untouched) {
        auto staleLease = mapScratch_.Borrow();
        IdMap& stale = *staleLease;
        IdMap& map = **lease;
        if (sameBelow) {
            map = *restored;
            if (!InSync(*record, templ)) {
                stale.Append(templ, instance);
            }
        } else {
            RestoreStructure(instance, templ, map, stale, true);
        }
        // With the pairs of the last restore, ids held in unchanged values still point where
        // they should, so those values can stay.
        const bool samePairs = sameBelow || (restored != nullptr && *restored == map);
        const ObjectRemap remap(map);
        const detail::TypeKey* keep = keepOnRoot ? &KeyFor(*keepOnRoot) : nullptr;
        for (const auto& [source, id] : stale) {
            RestoreComponents(id, source, remap, id == instance ? keep : nullptr, samePairs);
        }
    }
    // The root's placement follows the template's world placement, which moves with its
    // ancestors without touching either of them.
    Record& root = *Find(instance);
    root.name = original.name;
    if (keepWorld) {
        root.transform = LocalTransformFor(
            root.parentRecord ? WorldOf(*root.parentRecord) : Placement{}, WorldOf(original));
    } else {
        root.transform = original.transform;
    }
    InvalidateWorld(root);
    if (sameBelow) {
        root.synced = ++clock_;
        root.changedBelow = false;
    } else if (!untouched) {
        const IdMap& map = **lease;
        MarkSynced(map);
        if (restoredPairs_.size() <= instance.index) {
            restoredPairs_.resize(instance.index + 1);
        }
        RestoredPairs& kept = restoredPairs_[instance.index];
        kept.generation = instance.generation;
        kept.pairs = map;
    }
    return true;
}

bool Scene::MatchesTemplate(ObjectId instance, ObjectId templ, bool keepWorld) const {
    const Record* record = Find(instance);
    const Record* original = Find(templ);
    if (!record || !original || record->activeInHierarchy || !SubtreeInSync(*record, templ)) {
        return false;
    }
    const Transform wanted =
        keepWorld
            ? LocalTransformFor(record->parentRecord ? WorldOf(*record->parentRecord) : Placement{},
                                WorldOf(*original))
            : original->transform;
    // Bit for bit, as the restore would write it (a zero's sign included).
    static_assert(sizeof(Transform) == 7 * sizeof(float), "Transform has no padding");
    return std::memcmp(&wanted, &record->transform, sizeof(Transform)) == 0;
}

// Order matters: for template children A, B, copies standing in the order B, A do not match. The
// size test also keeps std::equal within the desired list.
bool Scene::SameChildren(ObjectId instance, ObjectId templ) const {
    const std::vector<ObjectId>& current = Find(instance)->children;
    const std::vector<ObjectId>& desired = Find(templ)->children;
    return current.size() == desired.size() &&
           std::equal(
               current.begin(), current.end(), desired.begin(),
               [this](ObjectId child, ObjectId source) { return Find(child)->source == source; });
}

// Requires both subtrees to have the same shape, as the template's children are indexed by the
// instance's count without a check. Nothing is listed as stale, so these objects keep their
// component values.
void Scene::PairSubtree(ObjectId instance, ObjectId templ, IdMap& map) const {
    map.Append(templ, instance);
    const std::vector<ObjectId>& current = Find(instance)->children;
    const std::vector<ObjectId>& desired = Find(templ)->children;
    for (std::size_t i = 0; i < current.size(); ++i) {
        PairSubtree(current[i], desired[i], map);
    }
}

// Children are matched to the template's children through the object each was copied from.
void Scene::RestoreStructure(ObjectId instance, ObjectId templ, IdMap& map, IdMap& stale,
                             bool isRoot) {
    if (!isRoot && SubtreeInSync(*Find(instance), templ)) {
        PairSubtree(instance, templ, map);
        return;
    }
    map.Append(templ, instance);  // each template object is visited once
    if (!InSync(*Find(instance), templ)) {
        stale.Append(templ, instance);
        if (!isRoot) {
            Record& copy = *Find(instance);
            const Record& original = *Find(templ);
            copy.name = original.name;
            copy.transform = original.transform;
            InvalidateWorld(copy);
            copy.activeSelf = original.activeSelf;  // the whole subtree is inactive, so no hooks
        }
    }
    // Usually the children are still those copied from the template's, in its order.
    if (SameChildren(instance, templ)) {
        const Record& copy = *Find(instance);
        const Record& original = *Find(templ);
        // Nothing below changed on either side: every child subtree is in sync.
        const bool cleanBelow = !copy.changedBelow && !original.activeInHierarchy &&
                                original.subtreeChanged < copy.synced;
        const std::size_t count = original.children.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (cleanBelow) {
                PairSubtree(copy.children[i], original.children[i], map);
            } else {
                RestoreStructure(copy.children[i], original.children[i], map, stale, false);
            }
        }
        return;
    }
    const std::vector<ObjectId> desired = Find(templ)->children;
    const std::vector<ObjectId> current = Find(instance)->children;
    IdMap matched;
    for (ObjectId child : current) {
        const ObjectId source = Find(child)->source;
        const bool authored = std::find(desired.begin(), desired.end(), source) != desired.end();
        if (authored && !matched.Contains(source)) {
            matched.Append(source, child);
        } else {
            ReleaseRuntimeChild(child, instance);
        }
    }
    std::vector<ObjectId> order;
    order.reserve(desired.size());
    for (ObjectId source : desired) {
        if (const ObjectId* kept = matched.Find(source)) {
            order.push_back(*kept);
            continue;
        }
        IdMap copied;
        const ObjectId child = CopySubtree(source, instance, copied);
        Find(child)->activeSelf = Find(source)->activeSelf;
        map.Merge(copied);
        stale.Merge(copied);
        order.push_back(child);
    }
    Find(instance)->children = std::move(order);
    TreeReordered();
    for (ObjectId source : desired) {
        if (const ObjectId* kept = matched.Find(source)) {
            RestoreStructure(*kept, source, map, stale, false);
        }
    }
}

void Scene::RestoreComponents(ObjectId instance, ObjectId templ, const ObjectRemap& remap,
                              const detail::TypeKey* keep, bool samePairs) {
    Record& copy = *Find(instance);
    const Record& original = *Find(templ);
    const auto isKept = [keep](const ComponentEntry& entry) {
        return keep && entry.box && entry.type == *keep;
    };
    // Usually nothing was added or removed at run time: the values are put back where they are.
    const std::size_t authoredCount = original.components.size();
    const bool sameShape =
        (copy.components.size() == authoredCount ||
         (copy.components.size() == authoredCount + 1 && isKept(copy.components.back()))) &&
        std::equal(original.components.begin(), original.components.end(), copy.components.begin(),
                   [](const ComponentEntry& b, const ComponentEntry& a) {
                       return a.box && a.type == b.type;
                   });
    if (sameShape) {
        // A value neither side changed since they last matched still matches.
        const std::uint64_t since =
            samePairs && copy.source == templ && copy.synced != 0 ? copy.synced : 0;
        for (std::size_t i = 0; i < authoredCount; ++i) {
            ComponentEntry& current = copy.components[i];
            const ComponentEntry& authored = original.components[i];
            if (current.changed < since && authored.changed < since) {
                continue;
            }
            current.box->AssignFrom(*authored.box);
            current.box->Remap(remap);
        }
        return;
    }
    std::vector<ComponentEntry> restored;
    restored.reserve(authoredCount + 1);
    for (const ComponentEntry& authored : original.components) {
        auto it =
            std::find_if(copy.components.begin(), copy.components.end(),
                         [&](const ComponentEntry& e) { return e.box && e.type == authored.type; });
        if (it != copy.components.end()) {
            it->box->AssignFrom(*authored.box);
            restored.push_back(std::move(*it));
        } else {
            restored.push_back(MakeEntry(authored.type, authored.box->Clone()));
        }
    }
    for (ComponentEntry& leftover : copy.components) {
        if (isKept(leftover)) {
            restored.push_back(std::move(leftover));
        } else if (leftover.box) {
            Discard(std::move(leftover.box));
        }
    }
    copy.components = std::move(restored);
    CountTypeBits(copy);
    copy.orderBuild = 0;
    for (ComponentEntry& entry : copy.components) {
        entry.box->Remap(remap);
    }
}

void Scene::ReleaseRuntimeChild(ObjectId child, ObjectId parent) {
    if (const PooledObject* pooled = std::as_const(*this).GetComponent<PooledObject>(child)) {
        if (ObjectPool* pool = PoolAt(pooled->Pool)) {
            pool->ReturnObject(child);
        }
    }
    // Destroys the child if it had no pool, or if the pool left it alive under this parent; one
    // that was moved elsewhere is spared.
    if (IsAlive(child) && Parent(child) == parent) {
        Destroy(child);
    }
}

}  // namespace cf::scene
