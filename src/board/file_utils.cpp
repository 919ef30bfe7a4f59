#include "board/file_utils.h"

#include <charconv>
#include <mutex>

#include "board/asset_root.h"
#include "board/level_library.h"
#include "platform/log/log.h"

namespace cf::board {
namespace {

constexpr std::string_view kLevelsPrefix = "Levels/";
constexpr std::string_view kConfigurationFile = "config/GameConfiguration.json";

struct SharedData {
    std::mutex mutex;
    std::shared_ptr<const GameConfiguration> configuration;
};

SharedData& Shared() {
    static SharedData shared;
    return shared;
}

}  // namespace

std::shared_ptr<LevelLibrary> FileUtils::NewLevelLibrary(const std::filesystem::path& folder) {
    return folder.empty() ? std::make_shared<LevelLibrary>(AssetRoot())
                          : std::make_shared<LevelLibrary>(AssetRoot(), folder);
}

std::shared_ptr<LevelData> FileUtils::LoadLevel(LevelLibrary& levels, int number) {
    try {
        return levels.Load(number);
    } catch (const DataError& error) {
        log::Error(error.what());
        return nullptr;
    }
}

bool FileUtils::FileExists(const LevelLibrary& levels, std::string_view resourceName) {
    if (!resourceName.starts_with(kLevelsPrefix)) {
        return false;
    }
    // Plain decimal only: "Levels/007" and "Levels/+7" name no level.
    const std::string_view digits = resourceName.substr(kLevelsPrefix.size());
    if (digits.empty() || digits.front() < '1' || digits.front() > '9') {
        return false;
    }
    int number = 0;
    const char* last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), last, number);
    if (error != std::errc{} || end != last) {
        return false;
    }
    return levels.Contains(number);
}

std::shared_ptr<LevelData> FileUtils::RegisterLevel(LevelLibrary& levels,
                                                    const std::filesystem::path& path) {
    return levels.Register(path);
}

std::shared_ptr<const GameConfiguration> FileUtils::LoadGameConfiguration() {
    SharedData& shared = Shared();
    std::lock_guard lock(shared.mutex);
    if (!shared.configuration) {
        try {
            // A failed read throws before the assignment, so the pointer stays null and the next
            // call tries and logs again.
            shared.configuration =
                std::make_shared<const GameConfiguration>(ReadGameConfigurationFile(
                    AssetRoot() / kConfigurationFile, std::string(kConfigurationFile)));
        } catch (const DataError& error) {
            log::Error(error.what());
        }
    }
    return shared.configuration;
}

void FileUtils::Reset() {
    SharedData& shared = Shared();
    std::lock_guard lock(shared.mutex);
    shared.configuration.reset();
}

}  // namespace cf::board
