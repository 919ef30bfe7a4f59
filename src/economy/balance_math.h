#pragma once

#include <cstdint>
#include <memory>

#include "board/game_configuration.h"

namespace cf::economy {

// A balance after a change: never below 0, and a huge gain stops at the largest storable value
// instead of wrapping.
int ClampedBalance(std::int64_t value);

// A null configuration (the file did not load) is logged, naming `who`, and replaced by one of
// zeros so the balances keep working.
std::shared_ptr<const board::GameConfiguration> ConfigOrZeros(
    std::shared_ptr<const board::GameConfiguration> config, const char* who);

}  // namespace cf::economy
