#pragma once

#include "platform/scene/object_id.h"
#include "systems/powerup_resolution_system.h"

namespace cf::systems {

// The swap: press on a tile and drag over another; the first other tile the finger passes over
// trades places with it at once. No match test follows.
class SwapPowerupResolutionSystem final : public PowerupResolutionSystem {
public:
    board::PowerupType Powerup() const override { return board::PowerupType::Swap; }
    static constexpr float SwapDuration = 0.3f;
    static constexpr int RaisedSortingOrder = 10;

    bool IsDragging() const { return isDragging; }
    bool CanCancel() const override { return !isDragging && PowerupResolutionSystem::CanCancel(); }

protected:
    void OnCreate() override;
    void ResolvePowerup() override;

private:
    void Swap();

    bool isDragging = false;
    scene::ObjectId tileA;
    scene::ObjectId tileB;
};

}  // namespace cf::systems
