#pragma once

#include <string>

namespace cf::sim {

inline constexpr const char* kAppUsage =
    "usage: crumbfold-sim app [--data-dir <dir>] [--pref key=int ...] [--seed <n>]\n"
    "                         [--levels <dir>] [--config <file>] [--script <file> | -]\n"
    "                         [--ads done|fail|skip|error|not-ready]\n"
    "The whole game from a cold start on the home screen, stepped as the window steps it. The\n"
    "seed is 1 unless given; without --data-dir the preferences live in memory and no database\n"
    "is opened. --levels serves the level files <dir>/<n>.json instead of the shipped ones.\n"
    "The board commands act while the game screen is current.\n";

inline constexpr const char* kAppScriptHelp =
    "The whole game adds:\n"
    "  screen                      print {\"screen\": name}\n"
    "  pointer down|move|up X Y    the pointer at a point of the 1280 x 1920 reference canvas\n"
    "                              (origin at the centre, y up), one frame\n"
    "  press, wait and settle also run on until a change of screen they start has finished;\n"
    "  every dump names the screen, has the board's fields only on the game screen and 'map'\n"
    "  on the level map.\n";

// Every screen's buttons, then the popups' (for --help).
std::string AppButtonHelp();

}  // namespace cf::sim
