#include "platform/tween/tween_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/log/log.h"
#include "platform/tween/tween_runtime.h"

namespace cf::tween {
namespace {

using Runtime = TweenEngine::Runtime;
using detail::Item;

// Times closer than this count as the same instant (float frame steps add up unevenly).
constexpr double kEpsilon = 1e-6;
// A callback that keeps playing zero-length tweens would otherwise hold the frame forever.
constexpr int kMaxPassesPerUpdate = 100000;

// The soonest start or end still ahead (starts matter for the order of writes) and the soonest
// end (what a driver waits for). Called whenever an item changes state.
void Refresh(Runtime& runtime) {
    double boundary = runtime.total;
    double event = runtime.total;
    for (const Item& item : runtime.Items()) {
        if (!item.done) {
            boundary = std::min(boundary, item.started ? item.end : item.begin);
            event = std::min(event, item.end);
        }
    }
    runtime.nextBoundary = boundary;
    runtime.nextEvent = event;
}

// The item is flagged and not erased, because callers are looping over items. A sequence plays on
// without it, while a standalone tween ends, without its onComplete.
void Drop(Runtime& runtime, Item& item) {
    item.done = true;
    if (runtime.standalone) {
        runtime.ended = true;
    }
}

// A changed deactivation count means that the object was switched off since binding, even if it is
// active again by now. An object that was already inactive when bound is tolerated while the item
// waits, but it must be active once the item has begun.
inline bool TargetValid(const scene::Scene& scene, const Item& item, bool begun) {
    const ObjectId target = item.tween.target;
    if (target.IsNull()) {
        return true;
    }
    const scene::Scene::Presence presence = scene.PresenceOf(target);
    return presence.alive && presence.deactivations == item.epoch &&
           (!begun || presence.activeInHierarchy);
}

void Bind(const scene::Scene& scene, Runtime& runtime) {
    runtime.bound = true;
    if (runtime.standalone) {
        // The runtime's target is its tween's: one lookup serves both.
        if (!runtime.target.IsNull()) {
            const scene::Scene::Presence presence = scene.PresenceOf(runtime.target);
            if (!presence.alive) {
                runtime.ended = true;
                return;
            }
            runtime.targetEpoch = presence.deactivations;
            runtime.single.epoch = presence.deactivations;
        }
        return;
    }
    if (!runtime.target.IsNull()) {
        const scene::Scene::Presence presence = scene.PresenceOf(runtime.target);
        if (!presence.alive) {
            runtime.ended = true;
            return;
        }
        runtime.targetEpoch = presence.deactivations;
    }
    bool dropped = false;
    for (Item& item : runtime.items) {
        const ObjectId target = item.tween.target;
        if (item.done || target.IsNull()) {
            continue;
        }
        const scene::Scene::Presence presence = scene.PresenceOf(target);
        if (!presence.alive) {
            Drop(runtime, item);
            dropped = true;
            continue;
        }
        item.epoch = presence.deactivations;
    }
    if (dropped) {
        Refresh(runtime);
    }
}

// Brings every item to time t; events at t run in the order the items were placed.
void AdvanceTo(scene::Scene& scene, Runtime& runtime, double t) {
    if (!runtime.target.IsNull()) {
        const scene::Scene::Presence presence = scene.PresenceOf(runtime.target);
        if (!presence.alive || presence.deactivations != runtime.targetEpoch) {
            runtime.ended = true;
            return;
        }
    }
    runtime.elapsed = t;
    bool changed = false;  // an item started, ended or was dropped
    for (Item& item : runtime.Items()) {
        if (runtime.ended) {
            return;
        }
        if (item.done) {
            continue;
        }
        const bool begun = t + kEpsilon >= item.begin;
        if (!TargetValid(scene, item, begun)) {
            Drop(runtime, item);
            changed = true;
            continue;
        }
        if (!begun) {
            continue;
        }
        changed |= !item.started || t + kEpsilon >= item.end;
        if (item.isCallback) {
            item.done = true;
            if (item.tween.onComplete) {
                item.tween.onComplete();
            }
            continue;
        }
        if (!item.started) {
            if (!detail::StartItem(scene, item)) {
                Drop(runtime, item);
                continue;
            }
            item.started = true;
        }
        const double span = item.end - item.begin;
        const bool ending = t + kEpsilon >= item.end;
        const float progress =
            ending ? 1.0f : static_cast<float>(std::clamp((t - item.begin) / span, 0.0, 1.0));
        detail::ApplyItem(scene, item, progress);
        if (ending) {
            item.done = true;
            if (item.tween.onComplete) {
                item.tween.onComplete();
            }
        }
    }
    if (!runtime.Live()) {
        return;
    }
    if (changed) {
        Refresh(runtime);
    }
    if (t + kEpsilon < runtime.total) {
        return;
    }
    const std::span<const Item> items = runtime.Items();
    if (std::all_of(items.begin(), items.end(), [](const Item& item) { return item.done; })) {
        runtime.ended = true;
        if (runtime.onComplete) {
            runtime.onComplete();
        }
    }
}

// Bind and AdvanceTo for a standalone tween, whose runtime lives exactly as long as its one item:
// one look at the target binds and checks it, and the item's state gives the next start or end.
void AdvanceSingle(scene::Scene& scene, Runtime& runtime, double t) {
    Item& item = runtime.single;
    if (item.done) {
        if (!runtime.bound) {
            Bind(scene, runtime);
        }
        AdvanceTo(scene, runtime, t);
        return;
    }
    runtime.elapsed = t;
    const bool begun = t + kEpsilon >= item.begin;
    const ObjectId target = item.tween.target;
    if (!target.IsNull()) {
        const scene::Scene::Presence presence = scene.PresenceOf(target);
        if (!runtime.bound && presence.alive) {
            runtime.targetEpoch = item.epoch = presence.deactivations;
        }
        if (!presence.alive || presence.deactivations != item.epoch ||
            (begun && !presence.activeInHierarchy)) {
            Drop(runtime, item);
            return;
        }
    }
    runtime.bound = true;
    if (!begun) {
        return;
    }
    if (!item.started) {
        if (!detail::StartItem(scene, item)) {
            Drop(runtime, item);
            return;
        }
        item.started = true;
        runtime.nextBoundary = item.end;
    }
    const bool ending = t + kEpsilon >= item.end;
    if (!ending) {
        const double span = item.end - item.begin;
        detail::ApplyItem(scene, item,
                          static_cast<float>(std::clamp((t - item.begin) / span, 0.0, 1.0)));
        return;
    }
    detail::ApplyItem(scene, item, 1.0f);
    item.done = true;
    if (item.tween.onComplete) {
        item.tween.onComplete();
    }
    if (!runtime.Live()) {
        return;
    }
    runtime.nextBoundary = runtime.nextEvent = runtime.total;
    runtime.ended = true;
    if (runtime.onComplete) {
        runtime.onComplete();
    }
}

// Times and state of a new item whose tween is in place.
inline void Arm(Item& item, double begin) {
    item.done = !detail::Validate(item.tween);
    item.begin = begin + item.tween.delay;
    item.end = item.begin + item.tween.duration;
}

// Back to a fresh runtime, keeping the item storage. The callbacks go now, with what they hold;
// the single item's other fields are all set again by the next Play.
void Recycle(Runtime& runtime) {
    runtime.single.tween.onUpdate = nullptr;
    runtime.single.tween.onComplete = nullptr;
    runtime.items.clear();
    runtime.onComplete = nullptr;
    runtime.id = {};
    runtime.elapsed = runtime.total = runtime.nextBoundary = runtime.nextEvent = 0.0;
    runtime.unscaled = runtime.standalone = runtime.bound = runtime.ended = false;
    runtime.target = {};
    runtime.targetEpoch = 0;
}

}  // namespace

// Defined where Runtime is a complete type, which destroying unique_ptrs to it requires.
TweenEngine::TweenEngine() = default;
TweenEngine::~TweenEngine() = default;

TweenEngine::Runtime& TweenEngine::NewRuntime() {
    return *store_.emplace_back(std::make_unique<Runtime>());
}

TweenId TweenEngine::Play(Tween&& tween) {
    Runtime& runtime = Reuse();
    runtime.id = TweenId{nextId_++};
    runtime.standalone = true;
    runtime.unscaled = tween.unscaled;
    runtime.target = tween.target;
    Item& item = runtime.single;
    // Built anew rather than assigned: a recycled tween's callbacks are already empty, and moving
    // into fresh callbacks skips the swaps of an assignment.
    std::destroy_at(&item.tween);
    std::construct_at(&item.tween, std::move(tween));
    item.epoch = 0;
    item.isCallback = item.started = false;
    item.start = {};
    Arm(item, 0.0);
    runtime.total = item.end;
    runtime.ended = item.done;
    runtime.nextBoundary = item.begin;
    runtime.nextEvent = item.end;
    runtimes_.push_back(&runtime);
    const TweenId id = runtime.id;
    if (runtime.ended) {
        Sweep();
    }
    return id;
}

TweenId TweenEngine::Play(Sequence sequence) {
    Runtime* runtime = &Reuse();
    runtime->id = TweenId{nextId_++};
    runtime->unscaled = sequence.Unscaled();
    runtime->target = sequence.Target();
    runtime->onComplete = std::move(sequence.onComplete_);
    const double delay = std::max(0.0f, sequence.Delay());
    runtime->items.reserve(sequence.steps_.size());
    for (Sequence::Step& step : sequence.steps_) {
        if (step.isCallback) {
            Item& item = runtime->items.emplace_back();
            item.isCallback = true;
            item.tween.onComplete = std::move(step.callback);
            item.begin = item.end = delay + step.at;
        } else {
            Arm(runtime->items.emplace_back(std::move(step.tween)), delay + step.at);
        }
    }
    runtime->total = delay + sequence.Duration();
    Refresh(*runtime);
    runtimes_.push_back(runtime);
    return runtime->id;
}

void TweenEngine::Update(scene::Scene& scene, float dt) {
    ++depth_;
    double remaining = std::max(0.0f, dt);
    for (int pass = 0;; ++pass) {
        if (pass == kMaxPassesPerUpdate) {
            log::Error("tween: " + std::to_string(pass) +
                       " tween events in one frame; the rest waits for the next frame");
            break;
        }
        double step = remaining;
        bool event = false;
        for (const Runtime* runtime : runtimes_) {
            const double rate = runtime->unscaled ? 1.0 : timeScale_;
            if (!runtime->Live() || rate <= 0.0) {
                continue;
            }
            const double real = std::max(0.0, (runtime->nextBoundary - runtime->elapsed) / rate);
            if (real <= step) {
                step = real;
                event = true;
            }
        }
        // Tweens played by callbacks during this pass join in the next one.
        const std::size_t count = runtimes_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Runtime& runtime = *runtimes_[i];
            if (!runtime.Live()) {
                continue;
            }
            if (!runtime.bound && !runtime.standalone) {
                Bind(scene, runtime);
            }
            const double rate = runtime.unscaled ? 1.0 : timeScale_;
            double t = runtime.elapsed + step * rate;
            const double next = runtime.nextBoundary;
            if (std::fabs(t - next) <= kEpsilon) {
                t = next;
            }
            if (runtime.standalone) {
                AdvanceSingle(scene, runtime, t);
            } else {
                AdvanceTo(scene, runtime, t);
            }
            if (!runtime.Live()) {
                sweepPending_ = true;
            }
        }
        remaining -= step;
        if (!event) {
            break;
        }
    }
    --depth_;
    if (sweepPending_) {
        Sweep();
    }
}

TweenEngine::Runtime* TweenEngine::FindLive(TweenId id) const {
    for (Runtime* runtime : runtimes_) {
        if (runtime->id == id && runtime->Live()) {
            return runtime;
        }
    }
    return nullptr;
}

// Walks from boundary to boundary instead of jumping to the end, so starts, callbacks and
// completions keep their order in time. The time scale plays no part. Sweeping is left to the
// caller, whose reference therefore stays valid.
void TweenEngine::Complete(scene::Scene& scene, Runtime& runtime) {
    ++depth_;
    if (!runtime.bound) {
        Bind(scene, runtime);
    }
    while (runtime.Live()) {
        // Fresh: a callback of this very runtime may be what asked to complete it.
        Refresh(runtime);
        AdvanceTo(scene, runtime, std::max(runtime.elapsed, runtime.nextBoundary));
    }
    --depth_;
}

void TweenEngine::Sweep() {
    if (depth_ > 0) {
        sweepPending_ = true;
        return;
    }
    sweepPending_ = false;
    // Ended runtimes are kept for reuse, their item storage included; the rest keep their order.
    std::size_t kept = 0;
    for (Runtime* runtime : runtimes_) {
        if (runtime->Live()) {
            runtimes_[kept++] = runtime;
            continue;
        }
        Recycle(*runtime);
        spare_.push_back(runtime);
    }
    runtimes_.resize(kept);
}

void TweenEngine::Kill(TweenId id) {
    if (Runtime* runtime = FindLive(id)) {
        runtime->ended = true;
        Sweep();
    }
}

void TweenEngine::Kill(scene::Scene& scene, TweenId id, bool complete) {
    Runtime* runtime = FindLive(id);
    if (!runtime) {
        return;
    }
    if (complete) {
        Complete(scene, *runtime);
    }
    // Also ends a runtime that was not completed; in that case its onComplete does not run.
    runtime->ended = true;
    Sweep();
}

void TweenEngine::KillTarget(ObjectId target) {
    for (const auto& runtime : runtimes_) {
        if (!runtime->Live()) {
            continue;
        }
        if (runtime->target == target) {
            runtime->ended = true;
            continue;
        }
        bool ended = false;
        for (Item& item : runtime->Items()) {
            if (!item.done && !item.isCallback && item.tween.target == target) {
                item.done = true;
                ended = true;
            }
        }
        if (ended) {
            Refresh(*runtime);
        }
    }
    Sweep();
}

// Only runtimes that belong to the target are completed. Its items inside other sequences are cut
// off by the plain KillTarget at the end, which also ends tweens on the target that the completion
// callbacks have just played.
void TweenEngine::KillTarget(scene::Scene& scene, ObjectId target, bool complete) {
    if (complete) {
        std::vector<TweenId> owned;
        for (const auto& runtime : runtimes_) {
            if (runtime->Live() && runtime->target == target) {
                owned.push_back(runtime->id);
            }
        }
        // By id: a completion callback may kill or play other tweens.
        for (TweenId id : owned) {
            Kill(scene, id, true);
        }
    }
    KillTarget(target);
}

void TweenEngine::KillAll() {
    for (const auto& runtime : runtimes_) {
        runtime->ended = true;
    }
    Sweep();
}

bool TweenEngine::IsPlaying(TweenId id) const {
    return FindLive(id) != nullptr;
}

bool TweenEngine::IsTweening(ObjectId target) const {
    for (const auto& runtime : runtimes_) {
        if (!runtime->Live()) {
            continue;
        }
        if (runtime->target == target) {
            return true;
        }
        for (const Item& item : runtime->Items()) {
            if (!item.done && !item.isCallback && item.tween.target == target) {
                return true;
            }
        }
    }
    return false;
}

int TweenEngine::ActiveCount() const {
    return static_cast<int>(std::count_if(runtimes_.begin(), runtimes_.end(),
                                          [](const auto& runtime) { return runtime->Live(); }));
}

void TweenEngine::SetTimeScale(float scale) {
    // Written as a negation so that NaN is caught along with negative values.
    if (!(scale >= 0.0f)) {
        log::Error("tween: time scale " + std::to_string(scale) + " is not allowed; using 0");
        scale = 0.0f;
    }
    timeScale_ = scale;
}

std::optional<double> TweenEngine::TimeToNext(double Runtime::*time) const {
    std::optional<double> soonest;
    for (const auto& runtime : runtimes_) {
        const double rate = runtime->unscaled ? 1.0 : timeScale_;
        if (!runtime->Live() || rate <= 0.0) {
            continue;
        }
        const double real = std::max(0.0, ((*runtime).*time - runtime->elapsed) / rate);
        if (!soonest || real < *soonest) {
            soonest = real;
        }
    }
    return soonest;
}

std::optional<double> TweenEngine::TimeToNextEvent() const {
    return TimeToNext(&Runtime::nextEvent);
}

std::optional<double> TweenEngine::TimeToNextBoundary() const {
    return TimeToNext(&Runtime::nextBoundary);
}

bool TweenEngine::AnyChanging() const {
    return std::any_of(runtimes_.begin(), runtimes_.end(), [](const auto& runtime) {
        return runtime->Live() && std::ranges::any_of(runtime->Items(), [](const Item& item) {
                   return item.started && !item.done;
               });
    });
}

}  // namespace cf::tween
