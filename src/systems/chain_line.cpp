#include "systems/chain_line.h"

#include <cmath>
#include <numbers>

namespace cf::systems {

void ChainLine::Extend(scene::Scene& scene, scene::ObjectId segmentTemplate, scene::ObjectId parent,
                       scene::Vec3 to) {
    const scene::ObjectId segment = scene.Instantiate(segmentTemplate, parent);
    scene.SetWorldPosition(segment, end_);
    const scene::Vec3 span = to - end_;
    // The segment spans along its up axis; turn that axis from +y onto the span.
    const float degrees = std::atan2(span.y, span.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
    scene.SetLocalRotation(segment, degrees);
    scene.SetLocalScale(segment, {2.0f, 2.0f * scene::Length(span), 1.0f});
    segments_.push_back(segment);
    end_ = to;
}

void ChainLine::TakeBack(scene::Scene& scene, scene::Vec3 at) {
    if (!segments_.empty()) {
        scene.Destroy(segments_.back());
        segments_.pop_back();
    }
    end_ = at;
}

void ChainLine::Clear(scene::Scene& scene) {
    for (const scene::ObjectId segment : segments_) {
        scene.Destroy(segment);
    }
    segments_.clear();
}

}  // namespace cf::systems
