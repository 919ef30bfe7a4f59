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

// Where a child with `local` placement ends up under a parent placed at `parent`. Scale does not
// pick up the parent's rotation: there is no shear in this scene.
Placement Compose(const Placement& parent, const Transform& local);

// The local position that puts a child of `parent` at `world`.
Vec3 LocalPositionFor(const Placement& parent, Vec3 world);

// The local transform that gives a child of `parent` the world placement `world`.
Transform LocalTransformFor(const Placement& parent, const Placement& world);

}  // namespace cf::scene
