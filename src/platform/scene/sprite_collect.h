#pragma once

#include <vector>

#include "platform/scene/scene.h"
#include "platform/scene/sprite_draw.h"

namespace cf::scene {

// Replaces `out` with one record per visible Sprite on an active object, placed through its
// parents, sorted by space, sorting order, then creation order (SpriteDraw::order is the object's
// creation order, so a Label of the same object shares its key).
void CollectSprites(const Scene& scene, std::vector<SpriteDraw>& out);

// The same for visible Labels.
void CollectTexts(const Scene& scene, std::vector<TextDraw>& out);

}  // namespace cf::scene
