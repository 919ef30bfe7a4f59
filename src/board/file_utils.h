#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "board/game_configuration.h"
#include "board/level_data.h"

namespace cf::board {

// How the game finds its levels and its configuration: one process-wide LevelLibrary (its loads
// are locked, so game threads share it) and one configuration record, both under AssetRoot().
//
// Errors: the readers and LevelLibrary throw DataError and never log. LoadLevel and
// LoadGameConfiguration are what screens call without guarding, so they log a DataError with
// cf::log::Error and return null, the same as for a missing file. RegisterLevel is asked for by a
// tool with an explicit path, so it throws and the tool reports.
class FileUtils {
public:
    // The record of the resource "Levels/<number>", shared by every caller for the whole run; null
    // when there is no such level or it is invalid (logged).
    static std::shared_ptr<LevelData> LoadLevel(int number);
    // Whether a resource exists. Only "Levels/<decimal number>" names are known here.
    static bool FileExists(std::string_view resourceName);
    // Makes the level at `path` the record of "Levels/<its Number>" for the rest of the run.
    static std::shared_ptr<LevelData> RegisterLevel(const std::filesystem::path& path);
    // <root>/config/GameConfiguration.json, read once; null when invalid (logged).
    static std::shared_ptr<const GameConfiguration> LoadGameConfiguration();
    // Serves "Levels/<n>" from `folder`/<n>.json (validated as ever) from now on; empty: the
    // assets' levels/ again. Forgets the levels read so far.
    static void SetLevelFolder(const std::filesystem::path& folder);
    // Forgets every level, registration, the level folder and the configuration; the next call
    // looks up AssetRoot() again. Starts a fresh run for tests and the simulator.
    static void Reset();
};

}  // namespace cf::board
