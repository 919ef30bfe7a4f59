#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cf::replay {

inline constexpr std::string_view kReplayUsage =
    "usage: crumbfold-sim replay <file> [--check]\n"
    "  Plays a replay the window recorded (the data folder's replays/) headless through the same\n"
    "  frames and prints the board it ends on as one line of JSON.\n"
    "  --check  also compares it with <file>.final.json, the board the window reached, and exits\n"
    "           1 naming the fields that differ.\n";

// `crumbfold-sim replay`: 0 when played (and matching with --check), 1 for a bad replay or a
// mismatch, 2 for bad usage.
int ReplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cf::replay
