#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "board/game_configuration.h"
#include "board/level_data.h"
#include "board/level_library.h"

namespace cf::board {

// How the game finds its levels and its configuration: each game has a LevelLibrary of its own
// (made here, under AssetRoot()), and the process one configuration record.
//
// Errors: the readers and LevelLibrary throw DataError and never log. LoadLevel and
// LoadGameConfiguration are what screens call without guarding, so they log a DataError with
// cf::log::Error and return null, the same as for a missing file. RegisterLevel is asked for by a
// tool with an explicit path, so it throws and the tool reports.
class FileUtils {
public:
    // A game's levels: the assets' levels/, or `folder`/<n>.json when given (validated as ever).
    static std::shared_ptr<LevelLibrary> NewLevelLibrary(const std::filesystem::path& folder = {});
    // The record of the resource "Levels/<number>" in `levels`, shared by its callers; null when
    // there is no such level or it is invalid (logged).
    static std::shared_ptr<LevelData> LoadLevel(LevelLibrary& levels, int number);
    // Whether a resource exists. Only "Levels/<decimal number>" names are known here.
    static bool FileExists(const LevelLibrary& levels, std::string_view resourceName);
    // Makes the level at `path` the record of "Levels/<its Number>" in `levels`.
    static std::shared_ptr<LevelData> RegisterLevel(LevelLibrary& levels,
                                                    const std::filesystem::path& path);
    // <root>/config/GameConfiguration.json, read once; null when invalid (logged).
    static std::shared_ptr<const GameConfiguration> LoadGameConfiguration();
    // Forgets the configuration; the next call looks up AssetRoot() again. Starts a fresh run for
    // tests and the simulator.
    static void Reset();
};

}  // namespace cf::board
