#pragma once

#include <cstddef>

#include "platform/scene/object_id.h"
#include "platform/scene/scene.h"
#include "platform/scene/vec.h"

// Small helpers shared by the tile_utils*.cpp files; not for other units.
namespace cf::board::detail {

inline std::size_t Cell(int index) {
    return static_cast<std::size_t>(index);
}

inline void PlaceEffect(scene::Scene& scene, scene::ObjectId effect, scene::Vec3 position) {
    if (!effect.IsNull()) {
        scene.SetWorldPosition(effect, position);
    }
}

}  // namespace cf::board::detail
