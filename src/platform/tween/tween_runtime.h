#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_engine.h"

// Playing state shared by the engine and the property writers; not for game code.
namespace cf::tween {
namespace detail {

// Points along a Path tween's curve, start and end included, with their distance from the start.
struct PathPoints {
    std::vector<Vec3> points;
    std::vector<float> distances;
};

struct Item {
    Item() = default;
    explicit Item(Tween&& value) : tween(std::move(value)) {}

    Tween tween;         // a callback step keeps its callback in tween.onComplete
    double begin = 0.0;  // seconds on the runtime's own clock
    double end = 0.0;
    std::uint32_t epoch = 0;  // the target's deactivation count when the tween was bound
    bool isCallback = false;
    bool started = false;
    bool done = false;
    Vec3 start;
    std::unique_ptr<PathPoints> path;  // Path tweens only, once started
};

// Reads the start value and prepares the path. False (after logging) when it cannot run.
bool StartAnyKind(scene::Scene& scene, Item& item);
// Moves, most of what plays, start here without the call.
inline bool StartItem(scene::Scene& scene, Item& item) {
    if (item.tween.kind == TweenKind::Move) {
        item.start = item.tween.from ? *item.tween.from : scene.WorldPosition(item.tween.target);
        return true;
    }
    return StartAnyKind(scene, item);
}
// The end value is written as given, not as start + (end - start) * 1.
inline Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return t == 1.0f ? b : scene::Lerp(a, b, t);
}
void ApplyAnyKind(scene::Scene& scene, Item& item, float progress);
// Writes the value at progress `progress` in [0, 1] (before easing). Moves, most of what plays,
// are written here without the call.
inline void ApplyItem(scene::Scene& scene, Item& item, float progress) {
    if (item.tween.kind == TweenKind::Move) {
        scene.SetWorldPosition(item.tween.target,
                               Mix(item.start, item.tween.to, Evaluate(item.tween.ease, progress)));
        return;
    }
    ApplyAnyKind(scene, item, progress);
}
// Corrects (after logging) what can be corrected; false for a tween that can never run, such as
// a move without a target.
bool Repair(Tween& tween);
// Most tweens need no repair: those skip the call.
inline bool Validate(Tween& tween) {
    const bool plain = tween.duration >= 0.0f && tween.delay >= 0.0f &&
                       tween.kind != TweenKind::Path && tween.kind != TweenKind::Jump &&
                       (tween.kind == TweenKind::Float || !tween.target.IsNull());
    return plain || Repair(tween);
}

}  // namespace detail

// Recycle() in tween_engine.cpp resets each field for reuse: a new field goes there too.
// The fields every pass of Update reads come first.
struct TweenEngine::Runtime {
    double elapsed = 0.0;
    // Kept up to date whenever an item starts, ends or is dropped, so a pass of Update reads them
    // instead of walking the items: the soonest start or end still ahead, and the soonest end.
    double nextBoundary = 0.0;
    double nextEvent = 0.0;
    double total = 0.0;
    bool unscaled = false;
    bool standalone = false;  // a single tween: when its tween ends early, so does the runtime
    bool bound = false;
    bool ended = false;  // killed or finished
    std::uint32_t targetEpoch = 0;
    TweenId id;
    ObjectId target;
    detail::Item single;              // a standalone tween's one item, kept in place
    std::vector<detail::Item> items;  // a sequence's steps
    std::function<void()> onComplete;

    bool Live() const { return !ended; }
    std::span<detail::Item> Items() {
        return standalone ? std::span<detail::Item>(&single, 1) : std::span<detail::Item>(items);
    }
    std::span<const detail::Item> Items() const {
        return standalone ? std::span<const detail::Item>(&single, 1)
                          : std::span<const detail::Item>(items);
    }
};

}  // namespace cf::tween
