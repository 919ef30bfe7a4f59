#pragma once

#include <string>
#include <string_view>

// Stored keys of a level's results and first-time reports. Earlier saves use these names: never
// rename them.
namespace cf::play::keys {

inline std::string LevelStars(int level) {
    return "level_stars_" + std::to_string(level);
}
inline std::string LevelScore(int level) {
    return "level_score_" + std::to_string(level);
}
// 1 once the level's first three-star coin reward was paid.
inline std::string LevelReward(int level) {
    return "level_reward_" + std::to_string(level);
}
// 1 once the first start of the level was reported (levels 1 to 3).
inline std::string TutLevel(int level) {
    return "tut_level" + std::to_string(level);
}
// 1 once the first win of the level was reported (levels 1 to 3).
inline std::string FirstCompleteLevel(int level) {
    return "first_complete_level" + std::to_string(level);
}

}  // namespace cf::play::keys
