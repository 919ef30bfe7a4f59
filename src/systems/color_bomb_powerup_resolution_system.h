#pragma once

#include "systems/powerup_resolution_system.h"

namespace cf::systems {

// The magic wand: clears every piece of the tapped tile's colour, butterflies and other coloured
// pieces included; boosters among them go off one by one afterwards.
class ColorBombPowerupResolutionSystem final : public PowerupResolutionSystem {
public:
    board::PowerupType Powerup() const override { return board::PowerupType::MagicWand; }

protected:
    void OnCreate() override;
    void ResolvePowerup() override { ResolveAfterWait("MagicWand"); }
    bool ChooseTarget() override;
    void ApplyDamage() override { DamageArea(); }
    float Wait() const override;
};

}  // namespace cf::systems
