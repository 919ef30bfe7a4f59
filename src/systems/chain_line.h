#pragma once

#include <vector>

#include "platform/scene/object_id.h"
#include "platform/scene/scene.h"
#include "platform/scene/vec.h"

namespace cf::systems {

// The line drawn along the chain being dragged: one segment from each chain tile to the next,
// made from the segment template under the board's pieces.
class ChainLine {
public:
    // A new chain starts at `at`; no segment yet.
    void Start(scene::Vec3 at) { end_ = at; }
    // A segment from the line's end to `to`, which becomes the end.
    void Extend(scene::Scene& scene, scene::ObjectId segmentTemplate, scene::ObjectId parent,
                scene::Vec3 to);
    // The last segment goes; the line ends at `at` again.
    void TakeBack(scene::Scene& scene, scene::Vec3 at);
    void Clear(scene::Scene& scene);

    const std::vector<scene::ObjectId>& Segments() const { return segments_; }

private:
    std::vector<scene::ObjectId> segments_;
    scene::Vec3 end_;
};

}  // namespace cf::systems
