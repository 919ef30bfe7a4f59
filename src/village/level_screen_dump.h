#pragma once

#include <nlohmann/json.hpp>

namespace cf::village {

class LevelScreen;

// The level map as the headless app dumps it: {"buttons": [{"level", "state", "stars"}],
// "avatar": the level it stands at, "cloud": the first level it covers (0: none), "pieces":
// explored pieces, "scrolling": whether the map takes drags, "scroll": the strip's position}.
// Buttons with a difficulty mark also carry "mark".
nlohmann::ordered_json DumpLevelMap(const LevelScreen& screen);

}  // namespace cf::village
