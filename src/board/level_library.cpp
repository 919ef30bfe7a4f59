#include "board/level_library.h"

#include <system_error>

namespace cf::board {

std::string LevelLibrary::FileLabel(int number) {
    return "levels/" + std::to_string(number) + ".json";
}

std::filesystem::path LevelLibrary::LevelPath(int number) const {
    const std::string file = std::to_string(number) + ".json";
    return folder_.empty() ? root_ / "levels" / file : folder_ / file;
}

std::string LevelLibrary::Label(int number) const {
    return folder_.empty() ? FileLabel(number) : LevelPath(number).string();
}

std::shared_ptr<LevelData> LevelLibrary::Load(int number) {
    std::lock_guard lock(mutex_);
    if (const auto it = levels_.find(number); it != levels_.end()) {
        return it->second;
    }
    std::error_code error;
    const std::filesystem::path path = LevelPath(number);
    if (number < 1 || !std::filesystem::is_regular_file(path, error)) {
        return nullptr;
    }
    const std::string label = Label(number);
    auto level = std::make_shared<LevelData>(ReadLevelFile(path, label));
    if (level->Number != number) {
        throw DataError(label, "Number",
                        "is " + std::to_string(level->Number) + ", but the file is level " +
                            std::to_string(number));
    }
    levels_.emplace(number, level);
    return level;
}

bool LevelLibrary::Contains(int number) const {
    std::lock_guard lock(mutex_);
    if (levels_.contains(number)) {
        return true;
    }
    std::error_code error;
    return number >= 1 && std::filesystem::is_regular_file(LevelPath(number), error);
}

std::shared_ptr<LevelData> LevelLibrary::Register(const std::filesystem::path& path) {
    auto level = std::make_shared<LevelData>(ReadLevelFile(path, path.string()));
    std::lock_guard lock(mutex_);
    levels_[level->Number] = level;
    return level;
}

}  // namespace cf::board
