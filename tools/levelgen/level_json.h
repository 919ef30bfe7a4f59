#pragma once

#include <string>

#include "board/level_data.h"

namespace cf::levelgen {

// The level as the game's reader takes it: record fields in order, enumerations as integers,
// cell and goal fields left out when 0 (they read back as 0), one board row per line.
std::string LevelJson(const board::LevelData& level);

}  // namespace cf::levelgen
