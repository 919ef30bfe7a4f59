#include "village/level_map_buttons.h"

#include <charconv>

namespace cf::village {

namespace {
constexpr std::string_view kPrefix = "level/";
}

std::string_view StateName(LevelButtonState state) {
    switch (state) {
        case LevelButtonState::Current:
            return "current";
        case LevelButtonState::Played:
            return "played";
        case LevelButtonState::Locked:
            break;
    }
    return "locked";
}

LevelButtonState ButtonState(int level, int next) {
    if (next == 0) {
        next = 1;
    }
    if (level == next) {
        return LevelButtonState::Current;
    }
    return level < next ? LevelButtonState::Played : LevelButtonState::Locked;
}

int ShownStars(int storedStars) {
    return storedStars >= 1 && storedStars <= 3 ? storedStars : 0;
}

std::string LevelButtonName(int level) {
    return std::string(kPrefix) + std::to_string(level);
}

int LevelOfButtonName(std::string_view name) {
    if (!name.starts_with(kPrefix)) {
        return 0;
    }
    const std::string_view digits = name.substr(kPrefix.size());
    int level = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    if (error != std::errc{} || end != digits.data() + digits.size() || level < 1) {
        return 0;
    }
    return level;
}

}  // namespace cf::village
