#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/scene/components.h"
#include "platform/scene/scene.h"

namespace cf::scene {

// An inactive object is skipped with everything below it, so only objects active in the hierarchy
// are found. Among equal names the first in tree order wins.
ObjectId Scene::FindByName(std::string_view name) const {
    std::vector<ObjectId> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        const ObjectId id = stack.back();
        stack.pop_back();
        const Record& record = *Find(id);
        if (!record.activeInHierarchy) {
            continue;
        }
        if (record.name == name) {
            return id;
        }
        stack.insert(stack.end(), record.children.rbegin(), record.children.rend());
    }
    return kNullObject;
}

// Each step looks at direct children only, inactive ones included. For "arm/hand" the first step
// is "arm" with "hand" left over, then "hand" with nothing left, which ends the loop.
ObjectId Scene::FindChild(ObjectId parent, std::string_view path) const {
    ObjectId current = parent;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Record* record = Find(current);
        if (!record) {
            return kNullObject;
        }
        auto it = std::find_if(record->children.begin(), record->children.end(),
                               [&](ObjectId child) { return Find(child)->name == step; });
        if (it == record->children.end()) {
            return kNullObject;
        }
        current = *it;
    }
    // A completed step always moves below the parent, so still standing on it means the path was
    // empty.
    return current == parent ? kNullObject : current;
}

std::vector<ObjectId> Scene::FindWith(const detail::TypeKey& type) const {
    std::vector<std::pair<std::uint64_t, ObjectId>> found;
    VisitWith(type, [&](ObjectId id) { found.emplace_back(slots_[id.index].record.creation, id); });
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ObjectId> ids;
    ids.reserve(found.size());
    for (const auto& [creation, id] : found) {
        ids.push_back(id);
    }
    return ids;
}

// The starting object is searched too. Without includeInactive, an inactive start gives null at
// once.
detail::ComponentBox* Scene::FindInSubtree(ObjectId id, const detail::TypeKey& type,
                                           bool includeInactive) {
    std::vector<ObjectId> stack{id};
    while (!stack.empty()) {
        const ObjectId current = stack.back();
        stack.pop_back();
        const Record* record = Find(current);
        if (!record || (!includeInactive && !record->activeInHierarchy)) {
            continue;
        }
        if (detail::ComponentBox* box = FindBoxToChange(current, type)) {
            return box;
        }
        stack.insert(stack.end(), record->children.rbegin(), record->children.rend());
    }
    return nullptr;
}

// Appends at most one box per object, in tree order, and leaves what is already in the output
// list.
void Scene::CollectInSubtree(ObjectId id, const detail::TypeKey& type, bool includeInactive,
                             std::vector<detail::ComponentBox*>& out) {
    std::vector<ObjectId> stack{id};
    while (!stack.empty()) {
        const ObjectId current = stack.back();
        stack.pop_back();
        const Record* record = Find(current);
        if (!record || (!includeInactive && !record->activeInHierarchy)) {
            continue;
        }
        if (detail::ComponentBox* box = FindBoxToChange(current, type)) {
            out.push_back(box);
        }
        stack.insert(stack.end(), record->children.rbegin(), record->children.rend());
    }
}

namespace {

// A point farther than this from the collider's centre (in x and y) is outside it. Only an early
// out, so it is generous; a zero scale (which maps every point to the centre) gets none.
float ReachOf(const Collider& collider, const Placement& placement, bool& unbounded) {
    const float sx = std::fabs(placement.scale.x);
    const float sy = std::fabs(placement.scale.y);
    unbounded = sx == 0.0f || sy == 0.0f;
    if (unbounded) {
        return 0.0f;
    }
    const float extent = collider.shape == ColliderShape::Circle
                             ? std::fabs(collider.radius)
                             : 0.5f * (std::fabs(collider.width) + std::fabs(collider.height));
    return extent * std::max(sx, sy) * 1.01f + 1e-3f;
}

// Points exactly on the edge count as inside.
bool Contains(const Collider& collider, const Placement& placement, Vec3 worldPoint) {
    // Test in the collider's own space so rotation and scale apply to the shape.
    const Vec3 local = LocalPositionFor(placement, worldPoint);
    if (collider.shape == ColliderShape::Circle) {
        return local.x * local.x + local.y * local.y <= collider.radius * collider.radius;
    }
    return std::fabs(local.x) <= collider.width * 0.5f &&
           std::fabs(local.y) <= collider.height * 0.5f;
}

}  // namespace

std::size_t Scene::CollidersOn(std::string_view layer) const {
    // Pieces come and go in runs of one layer. Groups are never dropped, so the index holds.
    if (lastColliderGroup_ < liveColliders_.size() &&
        liveColliders_[lastColliderGroup_].layer == layer) {
        return lastColliderGroup_;
    }
    for (std::size_t group = 0; group < liveColliders_.size(); ++group) {
        if (liveColliders_[group].layer == layer) {
            lastColliderGroup_ = group;
            return group;
        }
    }
    liveColliders_.push_back(LayerColliders{std::string(layer), {}, {}, 0});
    lastColliderGroup_ = liveColliders_.size() - 1;
    return lastColliderGroup_;
}

void Scene::ListLiveCollider(std::size_t group, ObjectId id, const Record& record,
                             const Collider& collider) const {
    ++colliderEpoch_;
    std::vector<LiveCollider>& colliders = liveColliders_[group].colliders;
    record.colliderGroup = static_cast<std::int32_t>(group);
    record.colliderAt = static_cast<std::int32_t>(colliders.size());
    colliders.push_back({id, &record, &collider});
}

void Scene::NoteLiveColliders(ObjectId id, const Record& record, bool live) {
    for (const ComponentEntry& entry : record.components) {
        // The collider count is what makes the unchecked cast valid.
        if (entry.counts.colliders != 0 && entry.box) {
            NoteLiveCollider(id, record, *static_cast<const Collider*>(entry.box->Value()), live);
        }
    }
}

void Scene::NoteLiveCollider(ObjectId id, const Record& record, const Collider& collider,
                             bool live) {
    if (!liveCollidersBuilt_) {
        return;  // the next test walks the scene anyway
    }
    if (live) {
        ListLiveCollider(CollidersOn(collider.layer), id, record, collider);
        return;
    }
    // The order of the candidates does not matter to the test. An object carries one collider,
    // and its record remembers where it was listed.
    const auto group = static_cast<std::size_t>(record.colliderGroup);
    const auto at = static_cast<std::size_t>(record.colliderAt);
    if (record.colliderGroup < 0 || group >= liveColliders_.size() ||
        at >= liveColliders_[group].colliders.size() ||
        liveColliders_[group].colliders[at].collider != &collider) {
        liveCollidersBuilt_ = false;
        return;
    }
    ++colliderEpoch_;
    std::vector<LiveCollider>& colliders = liveColliders_[group].colliders;
    if (at + 1 != colliders.size()) {
        colliders[at] = colliders.back();
        colliders[at].record->colliderAt = static_cast<std::int32_t>(at);
    }
    colliders.pop_back();
    record.colliderGroup = record.colliderAt = -1;
}

const std::vector<Scene::LayerColliders>& Scene::LiveColliders() const {
    if (liveCollidersBuilt_) {
        return liveColliders_;
    }
    // Emptied, not dropped: the layers keep their storage from one build to the next.
    for (LayerColliders& group : liveColliders_) {
        group.colliders.clear();
    }
    std::vector<ObjectId> stack;
    const auto pushLive = [this, &stack](const std::vector<ObjectId>& ids) {
        for (const ObjectId id : ids) {
            if (Find(id)->live.colliders > 0) {
                stack.push_back(id);
            }
        }
    };
    pushLive(roots_);
    while (!stack.empty()) {
        const ObjectId id = stack.back();
        stack.pop_back();
        const Record& record = *Find(id);
        const Collider* collider = GetComponent<Collider>(id);
        const bool own = collider != nullptr;
        if (own) {
            ListLiveCollider(CollidersOn(collider->layer), id, record, *collider);
        }
        if (record.live.colliders > (own ? 1 : 0)) {
            pushLive(record.children);
        }
    }
    liveCollidersBuilt_ = true;
    ++colliderEpoch_;
    return liveColliders_;
}

ObjectId Scene::OverlapPoint(Vec3 worldPoint, std::string_view layer) const {
    ObjectId best;
    std::tuple<int, std::uint64_t> bestKey{};
    // The winner does not depend on the order of the candidates.
    LiveColliders();
    for (LayerColliders& group : liveColliders_) {
        if (!layer.empty() && group.layer != layer) {
            continue;
        }
        const std::size_t count = group.colliders.size();
        if (group.reachEpoch != colliderEpoch_) {
            group.reach.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                const LiveCollider& live = group.colliders[i];
                const Placement& world = WorldOf(*live.record);
                Reach& reach = group.reach[i];
                reach.x = world.position.x;
                reach.y = world.position.y;
                reach.reach = ReachOf(*live.collider, world, reach.unbounded);
            }
            group.reachEpoch = colliderEpoch_;
        }
        const Reach* reaches = group.reach.data();
        for (std::size_t i = 0; i < count; ++i) {
            const Reach& reach = reaches[i];
            if (!reach.unbounded) {
                const float dx = worldPoint.x - reach.x;
                const float dy = worldPoint.y - reach.y;
                if (dx * dx + dy * dy > reach.reach * reach.reach) {
                    continue;
                }
            }
            const LiveCollider& live = group.colliders[i];
            const Record& record = *live.record;
            if (!Contains(*live.collider, WorldOf(record), worldPoint)) {
                continue;
            }
            const Sprite* sprite = GetComponent<Sprite>(live.id);
            const std::tuple<int, std::uint64_t> key{sprite ? sprite->sortingOrder : 0,
                                                     record.creation};
            if (best.IsNull() || key > bestKey) {
                best = live.id;
                bestKey = key;
            }
        }
    }
    return best;
}

}  // namespace cf::scene
