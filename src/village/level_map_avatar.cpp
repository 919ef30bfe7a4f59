#include "village/level_map_avatar.h"

#include <cmath>

namespace cf::village {

void LevelAvatar::Update(scene::Scene& scene, scene::ObjectId self, float dt) {
    if (!floating || !scene.IsAlive(self)) {
        return;
    }
    scene::Vec3 position = scene.LocalPosition(self);
    position.y += std::sin(runningTime + dt) * kBobHeight;
    scene.SetLocalPosition(self, position);
    runningTime += 2.0f * dt;
}

}  // namespace cf::village
