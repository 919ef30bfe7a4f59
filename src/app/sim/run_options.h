#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "online/local_ad_service.h"

namespace cf::sim {

// The options of `crumbfold-sim run`.
struct RunOptions {
    std::optional<int> levelNumber;    // --level 12
    std::filesystem::path levelPath;   // --level path/to/level.json
    std::uint64_t seed = 1;            // fixed by default so two runs of one script agree
    std::filesystem::path configPath;  // empty: the shipped configuration
    std::filesystem::path dataDir;     // empty: a fresh in-memory preferences store
    std::filesystem::path levelsDir;   // --levels: level files from here instead of the assets
    std::vector<std::pair<std::string, std::int32_t>> prefs;  // --pref key=int, in order
    std::string script;                                       // empty: none; "-": stdin
    // How every rewarded video the script asks for ends.
    online::LocalAdOutcome ads = online::LocalAdOutcome::Done;
    // `app` only: the back end's address (any title id accepted); empty: playfab.json of
    // --data-dir when given, else no back end.
    std::string backendUrl;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kRunUsage =
    "usage: crumbfold-sim run --level <number | path/to/level.json> [--seed <n>]\n"
    "                         [--config <file>] [--data-dir <dir>] [--pref key=int ...]\n"
    "                         [--script <file> | -] [--ads done|fail|skip|error|not-ready]\n"
    "                         [--levels <dir>]\n"
    "(crumbfold-sim app --help: the whole game from its home screen.)\n"
    "The seed is 1 unless given; without --data-dir the preferences live in memory only and no\n"
    "database is opened (ingredients won are not credited).\n"
    "The level plays through the game screen: the script starts once the level first takes\n"
    "input (after the pre-game powerups and any tutorial). Rewarded videos end as --ads says\n"
    "(done unless given). --levels serves the level files <dir>/<n>.json instead of the\n"
    "shipped ones, validated the same way.\n";

inline constexpr const char* kScriptHelp =
    "Script commands, one a line ('#' starts a comment; a cell is column,row from the top left):\n"
    "  swipe x,y x,y ...   press on the first cell, drag through the others, release\n"
    "  press x,y | drag x,y | release | tap x,y\n"
    "  wait <seconds>      let the game run\n"
    "  settle              run until nothing is under way (at most 120 s)\n"
    "  dump                print the state as one JSON line\n"
    "  powerup <name>      arm Hammer, RollingPin, MagicWand, Swap or SuperBomb\n"
    "  popup               print the open popups, top first\n"
    "  press <popup-or-screen> <button>   the current screen's or an open popup's button\n"
    "  app-pause | app-resume | app-quit   to the background, back, quit (ends the script)\n"
    "  clock +<seconds>    move the wall clock the lives read\n"
    "  devpanel <operation> [text]   a developer panel operation, text standing for its field:\n"
    "                      DeleteAllPreferences ResetLives SetLevel SetCoin SetStar\n"
    "                      SetCurrentCake SetElements SetTutorial (1 or 0)\n";

// `args` follows the word "run" (or "app", which takes no --level). Throws UsageError naming the
// option at fault.
RunOptions ParseRunOptions(const std::vector<std::string>& args, bool levelRequired = true);

}  // namespace cf::sim
