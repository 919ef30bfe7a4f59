#pragma once

#include "platform/scene/vec.h"

namespace cf::scene {

// Placement relative to the parent (or to the world for a root object).
struct Transform {
    Vec3 localPosition;
    float localRotation = 0.0f;  // degrees, counter-clockwise about z
    Vec3 localScale{1.0f, 1.0f, 1.0f};
};

// Placement in the world, composed through every parent.
struct Placement {
    Vec3 position;
    float rotation = 0.0f;
    Vec3 scale{1.0f, 1.0f, 1.0f};
};

namespace detail {

// `v` turned by a non-zero angle in degrees about z.
Vec3 RotateBy(Vec3 v, float degrees);

// Most objects are not turned: the common case stays inline.
inline Vec3 Rotate(Vec3 v, float degrees) {
    return degrees == 0.0f ? v : RotateBy(v, degrees);
}

// A zero scale collapses the axis; its inverse maps everything to 0 rather than to infinity.
inline float SafeDivide(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}

}  // namespace detail

// Where a child with `local` placement ends up under a parent placed at `parent`. Scale does not
// pick up the parent's rotation: there is no shear in this scene.
inline Placement Compose(const Placement& parent, const Transform& local) {
    const Vec3 scaled{local.localPosition.x * parent.scale.x,
                      local.localPosition.y * parent.scale.y,
                      local.localPosition.z * parent.scale.z};
    Placement world;
    world.position = parent.position + detail::Rotate(scaled, parent.rotation);
    world.rotation = parent.rotation + local.localRotation;
    world.scale = {parent.scale.x * local.localScale.x, parent.scale.y * local.localScale.y,
                   parent.scale.z * local.localScale.z};
    return world;
}

// The local position that puts a child of `parent` at `world`.
inline Vec3 LocalPositionFor(const Placement& parent, Vec3 world) {
    const Vec3 unrotated = detail::Rotate(world - parent.position, -parent.rotation);
    // Dividing by 1 changes no bit: most parents are not scaled.
    if (parent.scale.x == 1.0f && parent.scale.y == 1.0f && parent.scale.z == 1.0f) {
        return unrotated;
    }
    return {detail::SafeDivide(unrotated.x, parent.scale.x),
            detail::SafeDivide(unrotated.y, parent.scale.y),
            detail::SafeDivide(unrotated.z, parent.scale.z)};
}

// The local transform that gives a child of `parent` the world placement `world`.
Transform LocalTransformFor(const Placement& parent, const Placement& world);

}  // namespace cf::scene
