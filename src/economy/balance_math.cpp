/*
 * Keeps balances within the range of an int and supplies a fallback configuration for the economy
 * classes.
 */
#include "economy/balance_math.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/log/log.h"

namespace cf::economy {

// Clamped while still 64 bits wide, before narrowing: -5 gives 0, and 3000000000 gives 2147483647
// with a 32-bit int.
int ClampedBalance(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

std::shared_ptr<const board::GameConfiguration> ConfigOrZeros(
    std::shared_ptr<const board::GameConfiguration> config, const char* who) {
    if (config) {
        return config;
    }
    cf::log::Error(std::string(who) +
                   ": no game configuration (config/GameConfiguration.json did not load); using "
                   "zero tuning values");
    return std::make_shared<const board::GameConfiguration>();
}

}  // namespace cf::economy
