#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/tween/tween_runtime.h"

namespace cf::tween::detail {
namespace {

const char* KindName(TweenKind kind) {
    switch (kind) {
        case TweenKind::Move:
            return "Move";
        case TweenKind::LocalMove:
            return "LocalMove";
        case TweenKind::Path:
            return "Path";
        case TweenKind::Jump:
            return "Jump";
        case TweenKind::Scale:
            return "Scale";
        case TweenKind::Rotate:
            return "Rotate";
        case TweenKind::Fade:
            return "Fade";
        case TweenKind::Float:
            return "Float";
    }
    return "?";
}

std::string Describe(const scene::Scene& scene, const Tween& tween) {
    return std::string(KindName(tween.kind)) + " tween of " + scene::ToString(tween.target) +
           " \"" + scene.Name(tween.target) + "\"";
}

Vec3 Bezier(Vec3 p0, Vec3 c1, Vec3 c2, Vec3 p3, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + c1 * (3.0f * u * u * t) + c2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

// Samples the curve at segments + 1 even steps of t and stores beside each point the length
// travelled up to it. Even steps of t do not give evenly spaced points, which is why AlongPath
// needs the distances.
void BuildPath(Item& item) {
    const Tween& tween = item.tween;
    const int segments = std::max(1, tween.resolution);
    if (!item.path) {
        item.path = std::make_unique<PathPoints>();
    }
    std::vector<Vec3>& points = item.path->points;
    std::vector<float>& distances = item.path->distances;
    points.clear();
    distances.clear();
    points.reserve(static_cast<std::size_t>(segments) + 1);
    distances.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(Bezier(item.start, tween.control1, tween.control2, tween.to, t));
        distances.push_back(i == 0 ? 0.0f
                                   : distances.back() + scene::Length(points[i] - points[i - 1]));
    }
    // Pinned so that rounding in Bezier cannot shift the two ends.
    points.front() = item.start;
    points.back() = tween.to;
}

// Constant speed along the segments.
Vec3 AlongPath(const PathPoints& path, float t) {
    const std::vector<Vec3>& points = path.points;
    const std::vector<float>& distances = path.distances;
    const float total = distances.back();
    // An ease that overshoots is held at the ends of the path. A total of 0 means that all points
    // coincide, and dividing the way into segments would make no sense.
    if (t >= 1.0f) {
        return points.back();
    }
    if (t <= 0.0f || total <= 0.0f) {
        return points.front();
    }
    const float wanted = t * total;
    // Finds the first point beyond wanted: for distances 0, 3, 4 and t = 0.5, wanted is 2, i is 1
    // and along is 2/3. The returns above keep wanted between 0 and total, so both i - 1 and i are
    // valid.
    const auto it = std::upper_bound(distances.begin(), distances.end(), wanted);
    const std::size_t i = static_cast<std::size_t>(it - distances.begin());  // in [1, n]
    const float length = distances[i] - distances[i - 1];
    const float along = length > 0.0f ? (wanted - distances[i - 1]) / length : 0.0f;
    return scene::Lerp(points[i - 1], points[i], along);
}

}  // namespace

// Corrects the tween in place and returns false only if it has no target although its kind writes
// to an object. Bad numbers are logged and clamped, and the tween still plays.
bool Repair(Tween& tween) {
    if (tween.duration < 0.0f || tween.delay < 0.0f) {
        log::Error("tween: " + std::string(KindName(tween.kind)) + " tween of " +
                   scene::ToString(tween.target) + " has a negative duration or delay; using 0");
        tween.duration = std::max(0.0f, tween.duration);
        tween.delay = std::max(0.0f, tween.delay);
    }
    if (tween.kind == TweenKind::Path && tween.resolution < 1) {
        log::Error("tween: Path tween of " + scene::ToString(tween.target) + " has resolution " +
                   std::to_string(tween.resolution) + "; using 1");
        tween.resolution = 1;
    }
    if (tween.kind == TweenKind::Jump && tween.numJumps < 1) {
        log::Error("tween: Jump tween of " + scene::ToString(tween.target) + " has " +
                   std::to_string(tween.numJumps) + " jumps; using 1");
        tween.numJumps = 1;
    }
    if (tween.kind != TweenKind::Float && tween.target.IsNull()) {
        log::Error("tween: " + std::string(KindName(tween.kind)) +
                   " tween without a target object; not played");
        return false;
    }
    return true;
}

bool StartAnyKind(scene::Scene& scene, Item& item) {
    const Tween& tween = item.tween;
    const ObjectId target = tween.target;
    switch (tween.kind) {
        case TweenKind::Move:
        case TweenKind::Path:
        case TweenKind::Jump:
            item.start = tween.from ? *tween.from : scene.WorldPosition(target);
            break;
        case TweenKind::LocalMove:
            item.start = tween.from ? *tween.from : scene.LocalPosition(target);
            break;
        case TweenKind::Scale:
            item.start = tween.from ? *tween.from : scene.LocalScale(target);
            break;
        case TweenKind::Rotate:
            item.start = tween.from ? *tween.from : Vec3{scene.LocalRotation(target), 0, 0};
            break;
        case TweenKind::Fade: {
            const scene::Sprite* sprite = scene.GetComponent<scene::Sprite>(target);
            const scene::Label* label = scene.GetComponent<scene::Label>(target);
            if (!sprite && !label) {
                log::Error("tween: " + Describe(scene, tween) +
                           ": the object has neither a Sprite nor a Label to fade; not played");
                return false;
            }
            item.start = tween.from.value_or(Vec3{sprite ? sprite->alpha : label->alpha, 0, 0});
            break;
        }
        case TweenKind::Float:
            item.start = tween.from.value_or(Vec3{});
            break;
    }
    if (tween.kind == TweenKind::Path) {
        BuildPath(item);
    }
    return true;
}

void ApplyAnyKind(scene::Scene& scene, Item& item, float progress) {
    const Tween& tween = item.tween;
    const ObjectId target = tween.target;
    const float e = Evaluate(tween.ease, progress);
    switch (tween.kind) {
        case TweenKind::Move:
            scene.SetWorldPosition(target, Mix(item.start, tween.to, e));
            break;
        case TweenKind::LocalMove:
            scene.SetLocalPosition(target, Mix(item.start, tween.to, e));
            break;
        case TweenKind::Path:
            scene.SetWorldPosition(target, AlongPath(*item.path, e));
            break;
        case TweenKind::Jump: {
            Vec3 position = Mix(item.start, tween.to, e);
            // Each jump is the parabola 4f(1 - f), which is 0 at both ends and 1 in the middle.
            // With numJumps 2, e = 0.25 gives hops 0.5 and the full jumpPower; e = 0.5 gives hops
            // 1, f = 0 and a landing. The clamp stops an overshooting ease from adding hops.
            const float hops = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(tween.numJumps);
            const float f = hops - std::floor(hops);
            position.y += tween.jumpPower * 4.0f * f * (1.0f - f);
            scene.SetWorldPosition(target, position);
            break;
        }
        case TweenKind::Scale:
            scene.SetLocalScale(target, Mix(item.start, tween.to, e));
            break;
        case TweenKind::Rotate:
            scene.SetLocalRotation(target, Mix(item.start, tween.to, e).x);
            break;
        case TweenKind::Fade: {
            const float alpha = Mix(item.start, tween.to, e).x;
            // Looked up again on each write, so a component removed since the start is passed
            // over.
            if (scene::Sprite* sprite = scene.GetComponent<scene::Sprite>(target)) {
                sprite->alpha = alpha;
            }
            if (scene::Label* label = scene.GetComponent<scene::Label>(target)) {
                label->alpha = alpha;
            }
            break;
        }
        case TweenKind::Float:
            if (tween.onUpdate) {
                tween.onUpdate(Mix(item.start, tween.to, e).x);
            }
            break;
    }
}

}  // namespace cf::tween::detail
