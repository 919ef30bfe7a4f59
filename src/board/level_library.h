#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "board/level_data.h"

namespace cf::board {

// The levels under one asset root, each read once. A second load of a number returns the same
// record, so run-time changes to goal Totals are seen by every holder; that is why the record is
// handed out mutable.
class LevelLibrary {
public:
    explicit LevelLibrary(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {}
    // Levels from `levelFolder`/<number>.json instead of <root>/levels/.
    LevelLibrary(std::filesystem::path assetRoot, std::filesystem::path levelFolder)
        : root_(std::move(assetRoot)), folder_(std::move(levelFolder)) {}

    // Null when <root>/levels/<number>.json does not exist. Throws DataError when the file is
    // invalid or its Number is not `number`; a failed read is not remembered.
    std::shared_ptr<LevelData> Load(int number);
    // A registered or already loaded level, or an existing file (not validated here).
    bool Contains(int number) const;
    // Reads a level from any path and makes it the record of its Number from now on, replacing a
    // record loaded or registered before. Throws DataError.
    std::shared_ptr<LevelData> Register(const std::filesystem::path& path);

    const std::filesystem::path& Root() const { return root_; }
    // How errors name a level file of the root: "levels/12.json".
    static std::string FileLabel(int number);

private:
    std::filesystem::path LevelPath(int number) const;

    std::string Label(int number) const;

    std::filesystem::path root_;
    std::filesystem::path folder_;  // empty: <root>/levels
    mutable std::mutex mutex_;
    std::map<int, std::shared_ptr<LevelData>> levels_;
};

}  // namespace cf::board
