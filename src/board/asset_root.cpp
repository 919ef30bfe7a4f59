/*
 * Looks the folder up afresh on each call; an empty variable counts as unset.
 */
#include "board/asset_root.h"

#include <cstdlib>

namespace cf::board {

std::filesystem::path AssetRoot() {
    if (const char* root = std::getenv("CRUMBFOLD_ASSETS"); root != nullptr && *root != '\0') {
        return root;
    }
    return CRUMBFOLD_SOURCE_ASSETS;
}

}  // namespace cf::board
