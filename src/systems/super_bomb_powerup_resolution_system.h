#pragma once

#include "systems/powerup_resolution_system.h"

namespace cf::systems {

// The super bomb, armed by the pre-game powerups: clears the 5 x 5 block centred on the tapped
// tile, clipped to the board.
class SuperBombPowerupResolutionSystem final : public PowerupResolutionSystem {
public:
    board::PowerupType Powerup() const override { return board::PowerupType::SuperBomb; }
    static constexpr int Radius = 2;

protected:
    void OnCreate() override;
    void ResolvePowerup() override { ResolveAfterWait("SuperBomb"); }
    bool ChooseTarget() override;
    void ApplyDamage() override { DamageArea(); }
    float Wait() const override;
};

}  // namespace cf::systems
