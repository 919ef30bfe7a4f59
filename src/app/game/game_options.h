#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cf::app {

// The options of the `crumbfold` program.
struct GameOptions {
    std::optional<int> levelNumber;   // --level 12
    std::filesystem::path levelPath;  // --level path/to/level.json
    std::optional<std::uint64_t> seed;
    std::filesystem::path dataDir;
    std::filesystem::path levelsDir;   // --levels: level files from here instead of the assets
    std::filesystem::path screenshot;  // --screenshot file.png
    double screenshotAfter = 0.0;      // --after seconds
    std::filesystem::path stateFile;   // --state-file: one JSON state line per settled board
    bool stats = false;
    int width = 540;  // --size WxH, window points
    int height = 960;
    bool developer = false;  // --developer: the testers' panel (always there in debug builds)
    bool sizeGiven = false;  // else the window reopens where it was
};

class GameUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kGameUsage =
    "usage: crumbfold [--level <number | path/to/level.json>] [--seed <n>] [--data-dir <dir>]\n"
    "                 [--levels <dir>]\n"
    "                 [--screenshot <file.png> --after <seconds>] [--state-file <file>]\n"
    "                 [--size <width>x<height>] [--stats] [--developer]\n"
    "       crumbfold --version | --help\n";

// `args` are the program's arguments without its name. Throws GameUsageError naming the option.
GameOptions ParseGameOptions(const std::vector<std::string>& args);

}  // namespace cf::app
