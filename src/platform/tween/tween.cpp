/*
 * Builds descriptions of motion without touching the scene. The free functions fill in a Tween
 * through Make, which leaves fields the kind does not use at their defaults. A Sequence collects
 * tweens and callbacks as timed steps, with duration_ and lastStart_ deciding where the next one
 * lands. Steps are not sorted; they stay in call order.
 */
#include "platform/tween/tween.h"

#include <algorithm>

namespace cf::tween {
namespace {

// Leaves from unset, so the tween begins at the target's own value; FloatTo and DelayedCall set it
// because they have no object value to read.
Tween Make(TweenKind kind, ObjectId target, Vec3 to, float duration) {
    Tween tween;
    tween.kind = kind;
    tween.target = target;
    tween.to = to;
    tween.duration = duration;
    return tween;
}

}  // namespace

Tween MoveTo(ObjectId target, Vec3 to, float duration) {
    return Make(TweenKind::Move, target, to, duration);
}

Tween LocalMoveTo(ObjectId target, Vec3 to, float duration) {
    return Make(TweenKind::LocalMove, target, to, duration);
}

Tween PathTo(ObjectId target, Vec3 control1, Vec3 control2, Vec3 to, float duration,
             int resolution) {
    Tween tween = Make(TweenKind::Path, target, to, duration);
    tween.control1 = control1;
    tween.control2 = control2;
    tween.resolution = resolution;
    return tween;
}

Tween JumpTo(ObjectId target, Vec3 to, float jumpPower, int numJumps, float duration) {
    Tween tween = Make(TweenKind::Jump, target, to, duration);
    tween.jumpPower = jumpPower;
    tween.numJumps = numJumps;
    return tween;
}

Tween ScaleTo(ObjectId target, Vec3 to, float duration) {
    return Make(TweenKind::Scale, target, to, duration);
}

Tween ScaleTo(ObjectId target, float uniform, float duration) {
    return Make(TweenKind::Scale, target, {uniform, uniform, uniform}, duration);
}

Tween RotateTo(ObjectId target, float degrees, float duration) {
    return Make(TweenKind::Rotate, target, {degrees, 0, 0}, duration);
}

Tween FadeTo(ObjectId target, float alpha, float duration) {
    return Make(TweenKind::Fade, target, {alpha, 0, 0}, duration);
}

Tween FloatTo(float from, float to, float duration, std::function<void(float)> onUpdate,
              ObjectId target) {
    Tween tween = Make(TweenKind::Float, target, {to, 0, 0}, duration);
    tween.from = Vec3{from, 0, 0};
    tween.onUpdate = std::move(onUpdate);
    return tween;
}

Tween DelayedCall(float seconds, std::function<void()> callback) {
    Tween tween = Make(TweenKind::Float, {}, {}, seconds);
    tween.from = Vec3{};
    // With no onUpdate a Float tween has nothing to hand out, so only the wait and this callback
    // remain.
    tween.onComplete = std::move(callback);
    return tween;
}

void Sequence::Place(float at, Tween tween) {
    // The max keeps a short tween from pulling the end back: with duration_ at 3, a 0.5 s tween
    // placed at 1 leaves 3, while a 2 s tween with delay 1 gives 4.
    duration_ = std::max(duration_, at + tween.delay + tween.duration);
    steps_.push_back({at, std::move(tween), false, {}});
}

Sequence& Sequence::Append(Tween tween) {
    // Taken before Place moves duration_, since Join needs this tween's start and not its end.
    lastStart_ = duration_;
    Place(duration_, std::move(tween));
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    Place(lastStart_, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
    lastStart_ = at;
    Place(at, std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // lastStart_ stays, so a Join after an interval still lines up with the tween before it.
    duration_ += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    steps_.push_back({duration_, {}, true, std::move(callback)});
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    // A late callback stretches the timeline, but a following Join ignores it, as lastStart_
    // follows tweens only.
    duration_ = std::max(duration_, at);
    steps_.push_back({at, {}, true, std::move(callback)});
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    delay_ = seconds;
    return *this;
}

Sequence& Sequence::SetUnscaled(bool value) {
    unscaled_ = value;
    return *this;
}

Sequence& Sequence::SetTarget(ObjectId target) {
    target_ = target;
    return *this;
}

}  // namespace cf::tween
