#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/preferences.h"
#include "platform/resources/paths.h"

namespace cf::test {

// A data folder and preferences of its own for one game.
class GameFolder {
public:
    GameFolder() {
        dir_ = std::filesystem::temp_directory_path() /
               ("crumbfold-window-game-" + std::to_string(::getpid()) + "-" +
                std::to_string(count_++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        resources::SetDataDirOverride(dir_);
        previous_ = prefs::Install(std::make_unique<prefs::Preferences>(dir_ / prefs::FileName));
    }
    ~GameFolder() {
        prefs::Install(std::move(previous_));
        resources::SetDataDirOverride({});
        std::filesystem::remove_all(dir_);
    }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }

private:
    static inline int count_ = 0;
    std::filesystem::path dir_;
    std::unique_ptr<prefs::Preferences> previous_;
};

// The options of a window game on the 4 x 4 level that one chain of (0,3) (1,3) (2,3) wins,
// stored as the player's next level so a win moves on.
inline constexpr int kWinLevelNumber = 503;
inline constexpr const char* kWinLevelPath = CRUMBFOLD_WINDOW_TEST_DATA "/e2e/data/win_4x4.json";

}  // namespace cf::test
