/*
 * Holds the rotation behind the inline zero-angle shortcut and the inverse of Compose, which
 * recovers a local transform from two world placements.
 */
#include "platform/scene/transform.h"

#include <cmath>
#include <numbers>

namespace cf::scene {
namespace detail {

Vec3 RotateBy(Vec3 v, float degrees) {
    constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(degrees * kRadiansPerDegree);
    const float s = std::sin(degrees * kRadiansPerDegree);
    // Turning (1, 0) by 90 degrees gives (0, 1) up to rounding; z passes through.
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace detail

Transform LocalTransformFor(const Placement& parent, const Placement& world) {
    Transform local;
    local.localPosition = LocalPositionFor(parent, world.position);
    local.localRotation = world.rotation - parent.rotation;
    // On an axis the parent has collapsed to 0, the local scale becomes 0.
    local.localScale = {detail::SafeDivide(world.scale.x, parent.scale.x),
                        detail::SafeDivide(world.scale.y, parent.scale.y),
                        detail::SafeDivide(world.scale.z, parent.scale.z)};
    return local;
}

}  // namespace cf::scene
