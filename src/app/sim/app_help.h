#pragma once

#include <string>

namespace cf::sim {

inline constexpr const char* kAppUsage =
    "usage: crumbfold-sim app [--data-dir <dir>] [--pref key=int ...] [--seed <n>]\n"
    "                         [--levels <dir>] [--config <file>] [--script <file> | -]\n"
    "                         [--ads done|fail|skip|error|not-ready] [--backend <url>]\n"
    "The whole game from a cold start on the home screen, stepped as the window steps it. The\n"
    "seed is 1 unless given; without --data-dir the preferences live in memory and no database\n"
    "is opened. --levels serves the level files <dir>/<n>.json instead of the shipped ones.\n"
    "The board commands act while the game screen is current.\n"
    "--backend points the game at a PlayFab-compatible server (scripts/local-backend.sh; any\n"
    "title id is accepted); without it playfab.json of --data-dir is read, and with neither the\n"
    "game stays signed out. Game time still steps as fast as it can, but the server's waits\n"
    "(Retry-After, the leaderboard's pause) and timeouts run on the wall clock.\n";

inline constexpr const char* kAppScriptHelp =
    "The whole game adds:\n"
    "  screen                      print {\"screen\": name}\n"
    "  pointer down|move|up X Y    the pointer at a point of the 1280 x 1920 reference canvas\n"
    "                              (origin at the centre, y up), one frame\n"
    "  press, wait and settle also run on until a change of screen they start has finished;\n"
    "  every dump names the screen, has the board's fields only on the game screen and 'map'\n"
    "  on the level map, and 'ranking' while the ranking popup is open.\n"
    "  With a back end, settle also waits (at most 60 s of wall clock) for the requests in\n"
    "  flight and the timed steps they start; the ranking popup looks at what has arrived once\n"
    "  a second of game time, so 'wait 1' after a settle lets it fill its rows.\n"
    "  With a data folder or a back end, every dump also has 'facebook' (state, name, avatar,\n"
    "  picture), 'analyticsQueue', 'timeScale', 'home' on the home screen (facebookButton:\n"
    "  signedIn or signedOut), map.facebookAvatar on the level map and, while the device\n"
    "  sign-in's popup is open, 'facebookLogin' (the code and the address it shows).\n"
    "  facebook.json of --data-dir sets up the Facebook sign-in. 'clock' also moves the\n"
    "  online services' wall clock (never back): 'clock +5' lets a polling interval pass.\n"
    "  app-pause and app-resume also reach the sign-in, which holds the game (timeScale 0)\n"
    "  while a code is shown. Links the game would open in a browser are logged instead.\n";

// Every screen's buttons, then the popups' (for --help).
std::string AppButtonHelp();

}  // namespace cf::sim
