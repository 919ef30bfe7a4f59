#pragma once

#include <filesystem>
#include <string>

// Where the game keeps its files: the per-user data folder (progress) and the asset root (authored
// content). Both are computed from the environment each time they are asked for.
namespace cf::resources {

// What the data folder is chosen from; empty strings count as unset.
struct DataDirInputs {
    std::string overrideDir;  // from --data-dir
    std::string xdgDataHome;  // ignored unless absolute, as the XDG rules ask
    std::string home;
};

// overrideDir, else $XDG_DATA_HOME/crumbfold, else $HOME/.local/share/crumbfold. Empty when
// nothing usable is given.
std::filesystem::path DataDirFor(const DataDirInputs& inputs);

// Set from --data-dir; an empty path clears the override.
void SetDataDirOverride(std::filesystem::path dir);

// The data folder, created if missing. A folder that cannot be created is logged as an error and
// still returned: later writes into it fail and report themselves.
std::filesystem::path DataDir();

// What the asset root is chosen from, in order of preference.
struct AssetRootInputs {
    std::string envAssets;            // CRUMBFOLD_ASSETS
    std::filesystem::path exeDir;     // directory of the running executable
    std::filesystem::path buildDir;   // the build's asset folder
    std::filesystem::path sourceDir;  // the source tree's asset folder
};

// envAssets if set, else the first of exeDir/assets, the installed share folder beside exeDir
// (InstalledShareDir) and buildDir that is a directory, else sourceDir (which need not exist: a
// missing asset then names it). An installed program thus never reads the build tree.
std::filesystem::path AssetRootFor(const AssetRootInputs& inputs);

std::filesystem::path AssetRoot();

// <exeDir>/../share/crumbfold, where an installed game keeps its assets, levels and shipped
// database; empty when exeDir is.
std::filesystem::path InstalledShareDir(const std::filesystem::path& exeDir);

// Empty when the kernel does not say.
std::filesystem::path ExecutableDir();

}  // namespace cf::resources
