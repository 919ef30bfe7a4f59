#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "persistence/data_service.h"

namespace cf::persistence {

inline constexpr std::string_view kDatabaseFileName = "Crumbfold.db";

struct DatabaseLocation {
    std::filesystem::path dataFolder;       // the player's persistent data folder
    std::filesystem::path shippedDatabase;  // the ready-made copy that ships with the game
};

// "<dataFolder>/Crumbfold.db".
std::filesystem::path DatabasePath(const std::filesystem::path& dataFolder);
// Where the build puts the shipped copy under an asset root: "<assetRoot>/db/Crumbfold.db".
std::filesystem::path ShippedDatabasePath(const std::filesystem::path& assetRoot);

// The player's data folder and the shipped copy under the asset root, as cf::resources finds them.
DatabaseLocation GameDatabaseLocation();

// Opens the player's database. The first start copies the shipped one into the data folder; an
// existing file opens with its rows. A sound file that lost a table or building or ingredient
// rows gets them back from the shipped copy, each repair logged, every other row kept. A file
// that cannot be opened, fails its check or lacks a column is renamed with a
// ".damaged-<UTC timestamp>" suffix, kept for inspection, and replaced by the shipped copy. Returns
// nothing, after logging why, when not even the shipped copy gives a working database.
std::unique_ptr<DataService> OpenDataService(const DatabaseLocation& location);

}  // namespace cf::persistence
