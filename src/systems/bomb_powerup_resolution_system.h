#pragma once

#include "systems/powerup_resolution_system.h"

namespace cf::systems {

// The rolling pin: clears the tapped tile's row and column, as far as the tenth cell.
class BombPowerupResolutionSystem final : public PowerupResolutionSystem {
public:
    board::PowerupType Powerup() const override { return board::PowerupType::RollingPin; }
    // The pin reaches cells 0 .. Reach - 1 of the row and the column, however large the board.
    static constexpr int Reach = 10;
    static constexpr float RollingPinWait = 0.6f;

protected:
    void OnCreate() override;
    void ResolvePowerup() override { ResolveAfterWait({}); }
    bool ChooseTarget() override;
    void ApplyDamage() override { DamageArea(); }
    float Wait() const override { return RollingPinWait; }
};

}  // namespace cf::systems
