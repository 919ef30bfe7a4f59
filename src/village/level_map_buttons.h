#pragma once

#include <string>
#include <string_view>

#include "platform/scene/scene.h"

// The level buttons of the map: each takes its look from the stored progress once, when it is
// made (the map is rebuilt on every visit).
namespace cf::village {

enum class LevelButtonState { Current, Played, Locked };

std::string_view StateName(LevelButtonState state);

// The difficulty mark a button and the start popup carry.
enum class LevelMark { None, Hard, SuperHard };

// On each level button's root.
struct LevelButton {
    int NumLevel = 0;
    LevelButtonState state = LevelButtonState::Locked;
    int stars = 0;  // yellow stars shown, 0..3
    LevelMark mark = LevelMark::None;
    scene::ObjectId buttonImage;
    scene::ObjectId numLevelText;
    scene::ObjectId star1, star2, star3;
    scene::ObjectId markImage;
};

inline constexpr std::string_view kCurrentButtonSprite = "map_button_current";
inline constexpr std::string_view kPlayedButtonSprite = "map_button_played";
inline constexpr std::string_view kLockedButtonSprite = "map_button_locked";
inline constexpr std::string_view kYellowStarSprite = "map_star_on";
inline constexpr std::string_view kGreyStarSprite = "map_star_off";

// The state of level `level` when "next_level" reads `next` (0 read as 1).
LevelButtonState ButtonState(int level, int next);
// Yellow stars of a played level from "level_stars_<n>": 1 to 3 show that many, anything else
// none.
int ShownStars(int storedStars);

// "level/<n>"
std::string LevelButtonName(int level);
// The level of a "level/<n>" name; 0 for any other name.
int LevelOfButtonName(std::string_view name);

}  // namespace cf::village
