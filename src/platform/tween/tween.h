#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/scene/object_id.h"
#include "platform/scene/vec.h"
#include "platform/tween/ease.h"

// Tweens are values: what to change on which object, from where to where, how long and along
// which curve. The TweenEngine plays them and writes the results into the scene each frame.
namespace cf::tween {

using scene::ObjectId;
using scene::Vec3;

enum class TweenKind {
    Move,       // world position
    LocalMove,  // local position
    Path,       // world position along a cubic Bezier curve (start, control1, control2, to)
    Jump,       // world position with `numJumps` arcs of height `jumpPower` on the way
    Scale,      // local scale
    Rotate,     // local rotation in degrees (x)
    Fade,       // alpha (x) of the target's Sprite and Label
    Float,      // a number (x) handed to onUpdate; the target, if any, only bounds its life
};

struct TweenId {
    std::uint64_t value = 0;

    bool IsNull() const { return value == 0; }
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

// The moves of the game use the usual tween default, OutQuad, unless they say otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

struct Tween {
    TweenKind kind = TweenKind::Float;
    ObjectId target;
    std::optional<Vec3> from;  // unset: the target's value when the tween starts (after delay)
    Vec3 to;                   // kinds with a single number use x
    Vec3 control1;             // Path
    Vec3 control2;             // Path
    int resolution = 10;       // Path: straight segments the curve is followed along
    float jumpPower = 0.0f;    // Jump: height of each arc in world units
    int numJumps = 1;          // Jump
    float duration = 0.0f;     // seconds
    float delay = 0.0f;        // seconds before the tween starts
    Ease ease = kDefaultEase;
    bool unscaled = false;  // ignores the engine's time scale (standalone tweens only)
    std::function<void(float)> onUpdate;  // Float: receives each value
    std::function<void()> onComplete;     // after the last value is written; not on a plain Kill

    // On a temporary the setters hand the tween on as a temporary, so a chain such as
    // Play(MoveTo(...).OnComplete(...)) moves its callbacks instead of copying them.
    Tween& SetEase(Ease value) & {
        ease = value;
        return *this;
    }
    Tween&& SetEase(Ease value) && { return std::move(SetEase(value)); }
    Tween& SetDelay(float seconds) & {
        delay = seconds;
        return *this;
    }
    Tween&& SetDelay(float seconds) && { return std::move(SetDelay(seconds)); }
    Tween& From(Vec3 value) & {
        from = value;
        return *this;
    }
    Tween&& From(Vec3 value) && { return std::move(From(value)); }
    Tween& SetUnscaled(bool value = true) & {
        unscaled = value;
        return *this;
    }
    Tween&& SetUnscaled(bool value = true) && { return std::move(SetUnscaled(value)); }
    Tween& OnComplete(std::function<void()> callback) & {
        onComplete = std::move(callback);
        return *this;
    }
    Tween&& OnComplete(std::function<void()> callback) && {
        return std::move(OnComplete(std::move(callback)));
    }
};

Tween MoveTo(ObjectId target, Vec3 to, float duration);
Tween LocalMoveTo(ObjectId target, Vec3 to, float duration);
// From the current position (or From()) through two control points to `to`.
Tween PathTo(ObjectId target, Vec3 control1, Vec3 control2, Vec3 to, float duration,
             int resolution = 10);
Tween JumpTo(ObjectId target, Vec3 to, float jumpPower, int numJumps, float duration);
Tween ScaleTo(ObjectId target, Vec3 to, float duration);
Tween ScaleTo(ObjectId target, float uniform, float duration);
Tween RotateTo(ObjectId target, float degrees, float duration);
Tween FadeTo(ObjectId target, float alpha, float duration);
Tween FloatTo(float from, float to, float duration, std::function<void(float)> onUpdate,
              ObjectId target = {});
// Nothing but a wait and a callback (a delayed call).
Tween DelayedCall(float seconds, std::function<void()> callback);

// Tweens and callbacks placed on one timeline. Append places after everything so far, Join at the
// start of the last appended or inserted tween, Insert at a given time. Nested tweens keep their
// own delay and onComplete; the sequence's time scale setting applies to all of them.
class Sequence {
public:
    struct Step {
        float at = 0.0f;
        Tween tween;
        bool isCallback = false;  // a callback step: `tween` is unused
        std::function<void()> callback;
    };

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float at, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);
    Sequence& OnComplete(std::function<void()> callback);
    Sequence& SetDelay(float seconds);
    Sequence& SetUnscaled(bool value = true);
    // The object the sequence belongs to, for KillTarget and IsTweening.
    Sequence& SetTarget(ObjectId target);

    float Duration() const { return duration_; }
    const std::vector<Step>& Steps() const { return steps_; }
    float Delay() const { return delay_; }
    bool Unscaled() const { return unscaled_; }
    ObjectId Target() const { return target_; }
    const std::function<void()>& Completion() const { return onComplete_; }

private:
    friend class TweenEngine;  // takes the steps and callback of a sequence it plays

    void Place(float at, Tween tween);

    std::vector<Step> steps_;
    float duration_ = 0.0f;
    float lastStart_ = 0.0f;
    float delay_ = 0.0f;
    bool unscaled_ = false;
    ObjectId target_;
    std::function<void()> onComplete_;
};

}  // namespace cf::tween
