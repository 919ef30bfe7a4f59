#pragma once

#include "platform/scene/scene.h"

namespace cf::village {

// The player's marker on the map. While floating it bobs: each frame its height grows by
// sin(runningTime + dt) x kBobHeight, then runningTime grows by twice dt.
struct LevelAvatar {
    static constexpr float kBobHeight = 0.1f;  // canvas units a frame at the peak

    bool floating = false;
    float runningTime = 0.0f;
    scene::ObjectId avatar;  // the picture

    void StartFloatingAnimation() { floating = true; }
    void Update(scene::Scene& scene, scene::ObjectId self, float dt);
};

}  // namespace cf::village
