#pragma once

#include <filesystem>

namespace cf::board {

// The folder that holds levels/ and config/: env CRUMBFOLD_ASSETS when set, else the installed
// share folder beside the program when it has levels/, else the source tree's assets folder.
// Kept to this one function until the resource registry takes it over.
std::filesystem::path AssetRoot();

}  // namespace cf::board
