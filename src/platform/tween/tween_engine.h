#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/tween/tween.h"

// Plays tweens and sequences and writes their values into the scene once per frame.
//
// Within one Update, time advances from event to event (a tween starting or ending, a callback
// falling due), so however large the step, callbacks and completions fire once each and in time
// order; ties go in the order the tweens were played. A tween played from a callback joins at that
// instant and uses the rest of the step; one played between frames starts with the next Update.
//
// A tween whose target is destroyed, deactivated (even if activated again, as a pooled object
// that went back and came out again) or missing the component it animates ends quietly: its
// onComplete does not run. Inside a sequence only that tween ends; the sequence goes on, unless
// the sequence's own target (Sequence::SetTarget) is destroyed or switched off.
namespace cf::tween {

class TweenEngine {
public:
    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // By reference: a tween built in the call is moved straight into the engine.
    TweenId Play(Tween&& tween);
    TweenId Play(const Tween& tween) { return Play(Tween(tween)); }
    TweenId Play(Sequence sequence);

    void Update(scene::Scene& scene, float dt);

    // Ends it where it is, without its callbacks.
    void Kill(TweenId id);
    // With complete: writes the end values and runs the remaining callbacks in order first.
    void Kill(scene::Scene& scene, TweenId id, bool complete);
    // Tweens and sequences whose target is `target`; tweens on it inside other sequences end too
    // (never completed).
    void KillTarget(ObjectId target);
    void KillTarget(scene::Scene& scene, ObjectId target, bool complete);
    void KillAll();

    bool IsPlaying(TweenId id) const;
    bool IsTweening(ObjectId target) const;
    int ActiveCount() const;

    // Multiplies the dt of every tween that is not unscaled; 0 freezes them.
    void SetTimeScale(float scale);
    float TimeScale() const { return timeScale_; }

    // Real seconds until the next start, end or callback of any tween at the current time scale;
    // nothing when no tween is playing or all are frozen.
    std::optional<double> TimeToNextEvent() const;
    // Whether a tween is part-way through changing its target. One only waiting for its delay or
    // its next callback changes nothing until TimeToNextBoundary, so a window may sleep till then.
    bool AnyChanging() const;
    // Real seconds until the next start, end or callback of any tween; like TimeToNextEvent, which
    // does not count starts.
    std::optional<double> TimeToNextBoundary() const;

    struct Runtime;  // defined in the implementation

private:
    Runtime* FindLive(TweenId id) const;
    std::optional<double> TimeToNext(double Runtime::*time) const;
    void Complete(scene::Scene& scene, Runtime& runtime);
    void Sweep();
    Runtime& Reuse() {
        if (spare_.empty()) {
            return NewRuntime();
        }
        Runtime* runtime = spare_.back();
        spare_.pop_back();
        return *runtime;
    }
    Runtime& NewRuntime();

    // Runtimes are never freed while the engine lives: an ended one waits in spare_ for the next
    // Play, its item storage and callback slots included.
    std::vector<std::unique_ptr<Runtime>> store_;
    std::vector<Runtime*> runtimes_;  // playing, in the order they were played
    std::vector<Runtime*> spare_;
    std::uint64_t nextId_ = 1;
    float timeScale_ = 1.0f;
    int depth_ = 0;              // > 0 while tweens run: killed ones are only marked
    bool sweepPending_ = false;  // some runtime ended while tweens ran
};

}  // namespace cf::tween
