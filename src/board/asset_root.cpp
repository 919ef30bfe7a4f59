#include "board/asset_root.h"

#include <cstdlib>
#include <system_error>

#include "platform/resources/paths.h"

namespace cf::board {

std::filesystem::path AssetRoot() {
    if (const char* root = std::getenv("CRUMBFOLD_ASSETS"); root != nullptr && *root != '\0') {
        return root;
    }
    const std::filesystem::path installed =
        resources::InstalledShareDir(resources::ExecutableDir());
    std::error_code error;
    if (!installed.empty() && std::filesystem::is_directory(installed / "levels", error)) {
        return installed;
    }
    return CRUMBFOLD_SOURCE_ASSETS;
}

}  // namespace cf::board
