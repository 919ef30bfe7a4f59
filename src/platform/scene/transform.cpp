#include "platform/scene/transform.h"

#include <cmath>
#include <numbers>

namespace cf::scene {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0.0f) {
        return v;
    }
    const float c = std::cos(degrees * kRadiansPerDegree);
    const float s = std::sin(degrees * kRadiansPerDegree);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A zero scale collapses the axis; its inverse maps everything to 0 rather than to infinity.
float SafeDivide(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}

}  // namespace

Placement Compose(const Placement& parent, const Transform& local) {
    const Vec3 scaled{local.localPosition.x * parent.scale.x,
                      local.localPosition.y * parent.scale.y,
                      local.localPosition.z * parent.scale.z};
    Placement world;
    world.position = parent.position + Rotate(scaled, parent.rotation);
    world.rotation = parent.rotation + local.localRotation;
    world.scale = {parent.scale.x * local.localScale.x, parent.scale.y * local.localScale.y,
                   parent.scale.z * local.localScale.z};
    return world;
}

Vec3 LocalPositionFor(const Placement& parent, Vec3 world) {
    const Vec3 unrotated = Rotate(world - parent.position, -parent.rotation);
    return {SafeDivide(unrotated.x, parent.scale.x), SafeDivide(unrotated.y, parent.scale.y),
            SafeDivide(unrotated.z, parent.scale.z)};
}

Transform LocalTransformFor(const Placement& parent, const Placement& world) {
    Transform local;
    local.localPosition = LocalPositionFor(parent, world.position);
    local.localRotation = world.rotation - parent.rotation;
    local.localScale = {SafeDivide(world.scale.x, parent.scale.x),
                        SafeDivide(world.scale.y, parent.scale.y),
                        SafeDivide(world.scale.z, parent.scale.z)};
    return local;
}

}  // namespace cf::scene
