#pragma once

#include <memory>

#include "board/game_configuration.h"

namespace cf::test {

// Lives, coins, powerup prices and shop items with round sample values, for popups and shops.
std::shared_ptr<board::GameConfiguration> SampleShopConfiguration();

}  // namespace cf::test
