#include "platform/resources/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/log/log.h"

namespace cf::resources {
namespace {

// A function-local static is built on first use, so the override works even when it is set during
// static initialisation. The reference lets the setter and DataDir share one value.
std::filesystem::path& DataDirOverride() {
    static std::filesystem::path dir;
    return dir;
}

// Building a std::string from a null pointer is undefined, hence the test. Unset and empty
// variables look the same to callers.
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// $HOME may be missing under some service managers; the password database still knows.
std::string HomeDir() {
    std::string home = EnvOrEmpty("HOME");
    if (!home.empty()) {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return {};
}

bool IsDirectory(const std::filesystem::path& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

std::filesystem::path DataDirFor(const DataDirInputs& inputs) {
    if (!inputs.overrideDir.empty()) {
        return inputs.overrideDir;
    }
    if (!inputs.xdgDataHome.empty() && std::filesystem::path(inputs.xdgDataHome).is_absolute()) {
        return std::filesystem::path(inputs.xdgDataHome) / "crumbfold";
    }
    // A relative HOME would put the progress wherever the game happens to start.
    if (!inputs.home.empty() && std::filesystem::path(inputs.home).is_absolute()) {
        return std::filesystem::path(inputs.home) / ".local" / "share" / "crumbfold";
    }
    return {};
}

void SetDataDirOverride(std::filesystem::path dir) {
    DataDirOverride() = std::move(dir);
}

std::filesystem::path DataDir() {
    std::filesystem::path dir =
        DataDirFor({DataDirOverride().string(), EnvOrEmpty("XDG_DATA_HOME"), HomeDir()});
    if (dir.empty()) {
        std::error_code cwdError;
        dir = std::filesystem::absolute("crumbfold-data", cwdError);
        if (dir.empty()) {
            dir = "crumbfold-data";
        }
        log::Error(
            "data folder: no usable home folder (XDG_DATA_HOME and HOME unset or not "
            "absolute); progress is stored in " +
            dir.string() + "; pass --data-dir to choose");
    }
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        log::Error("data folder " + dir.string() + ": cannot create it: " + error.message());
    }
    return dir;
}

std::filesystem::path AssetRootFor(const AssetRootInputs& inputs) {
    if (!inputs.envAssets.empty()) {
        return inputs.envAssets;
    }
    if (!inputs.exeDir.empty() && IsDirectory(inputs.exeDir / "assets")) {
        return inputs.exeDir / "assets";
    }
    if (std::filesystem::path installed = InstalledShareDir(inputs.exeDir);
        IsDirectory(installed)) {
        return installed;
    }
    if (IsDirectory(inputs.buildDir)) {
        return inputs.buildDir;
    }
    return inputs.sourceDir;
}

std::filesystem::path AssetRoot() {
    return AssetRootFor({EnvOrEmpty("CRUMBFOLD_ASSETS"), ExecutableDir(), CRUMBFOLD_BUILD_ASSETS,
                         CRUMBFOLD_SOURCE_ASSETS});
}

std::filesystem::path InstalledShareDir(const std::filesystem::path& exeDir) {
    if (exeDir.empty()) {
        return {};
    }
    return (exeDir.parent_path() / "share" / "crumbfold").lexically_normal();
}

std::filesystem::path ExecutableDir() {
    std::error_code error;
    // On Linux this link points at the running binary, so the result does not depend on the
    // working directory or argv[0].
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return exe.parent_path();
}

}  // namespace cf::resources
