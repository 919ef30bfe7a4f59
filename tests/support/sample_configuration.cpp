/*
 * Fills a newly allocated configuration with fixed shop values on each call, so a test can change
 * the one it gets without affecting another test.
 */
#include "support/sample_configuration.h"

namespace cf::test {

std::shared_ptr<board::GameConfiguration> SampleShopConfiguration() {
    auto config = std::make_shared<board::GameConfiguration>();
    config->MaxLives = 5;
    config->TimeToNextLife = 1800;
    config->LivesRefillCost = 150;
    config->InitialCoins = 200;
    config->NumExtraMoves = 5;
    config->RewardedAdCoins = 25;
    config->CrusherPowerupAmount = 3;
    config->CrusherPowerupPrice = 100;
    config->BombPowerupAmount = 3;
    config->BombPowerupPrice = 120;
    config->SwapPowerupAmount = 2;
    config->SwapPowerupPrice = 80;
    config->ColorBombPowerupAmount = 4;
    config->ColorBombPowerupPrice = 150;
    using board::PowerupType;
    // Each entry sets the one count that belongs to its Powerup and leaves the other counts at
    // their defaults. Designated initializers must follow the order in which the struct declares
    // its fields, so keep that order when adding one.
    config->BoosterItems = {
        {.NumHammer = 3, .CostByCoins = 100, .Powerup = PowerupType::Hammer},
        {.NumRollingPin = 3, .CostByCoins = 120, .Powerup = PowerupType::RollingPin},
        {.NumMagicWand = 3, .CostByCoins = 150, .Powerup = PowerupType::MagicWand},
        {.NumSuperBomb = 3, .CostByCoins = 180, .Powerup = PowerupType::SuperBomb},
        {.NumFiveMove = 3, .CostByCoins = 200, .Powerup = PowerupType::FiveMove},
        {.NumMagicRainbow = 3, .CostByCoins = 200, .Powerup = PowerupType::MagicRainbow},
    };
    // The single bundle mixes all six kinds, eight pieces for 500 coins, so no one powerup
    // describes it and Powerup is None.
    config->BundleItems = {{.NumSuperBomb = 1,
                            .NumFiveMove = 1,
                            .NumMagicRainbow = 1,
                            .NumHammer = 2,
                            .NumMagicWand = 1,
                            .NumRollingPin = 2,
                            .CostByCoins = 500,
                            .Powerup = PowerupType::None}};
    return config;
}

}  // namespace cf::test
