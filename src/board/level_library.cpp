#include "board/level_library.h"

#include <system_error>

#include "board/level_validation.h"
#include "platform/log/log.h"

namespace cf::board {
namespace {

// Blocker and collectible cells without their type, counters and covers out of range, and boards
// larger than the screen lays out: the board cannot be built from these.
bool StopsTheBoard(const ContentProblem& problem) {
    const std::string_view field = problem.field;
    if (field == "Width" || field == "Height") {
        return true;
    }
    if (!field.starts_with("Tiles[")) {
        return false;
    }
    if (field.ends_with(".Level")) {
        return true;
    }
    return (field.ends_with(".BlockerType") || field.ends_with(".CollectibleType")) &&
           problem.reason.starts_with("is None");
}

}  // namespace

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
    const std::string label = path.string();
    auto level = std::make_shared<LevelData>(ReadLevelFile(path, label));
    // A file from outside the shipped set gets the checks the shipped set gets before it is
    // played. Faults the board cannot be built with refuse the file; design faults (a goal that
    // cannot be met, a colour outside the list) are logged and the level is played, since test
    // and tuning levels break those rules on purpose.
    std::vector<ContentProblem> blocking;
    for (const ContentProblem& problem : ValidateLevel(*level, label)) {
        if (StopsTheBoard(problem)) {
            blocking.push_back(problem);
        } else {
            log::Error(problem.ToString() + " (played all the same)");
        }
    }
    if (!blocking.empty()) {
        std::string reason = blocking.front().reason;
        if (blocking.size() > 1) {
            reason += " (and " + std::to_string(blocking.size() - 1) + " more problems)";
        }
        throw DataError(label, blocking.front().field, reason);
    }
    std::lock_guard lock(mutex_);
    levels_[level->Number] = level;
    return level;
}

}  // namespace cf::board
