#pragma once

#include "platform/scene/object_id.h"
#include "systems/powerup_resolution_system.h"

namespace cf::systems {

// The hammer: breaks the tapped tile, or else the tapped cover, or else the tapped blocker. A
// booster tile is set off after the fall instead.
class CrusherPowerupResolutionSystem final : public PowerupResolutionSystem {
public:
    board::PowerupType Powerup() const override { return board::PowerupType::Hammer; }
    enum : int { kNone = 0, kTile = 1, kSlot = 2, kBlocker = 3 };

    int SelectedType() const { return selectedType; }

protected:
    void OnCreate() override;
    void ResolvePowerup() override { ResolveAfterWait("Hammer"); }
    bool ChooseTarget() override;
    void ApplyDamage() override;
    float Wait() const override;

private:
    int selectedType = kNone;
    scene::ObjectId _result;
};

}  // namespace cf::systems
