#pragma once

#include <cstdint>
#include <string_view>

namespace cf::ui {

// Keys of the stored switches (integers; a switch is on when its stored value is 1) and the value
// an absent key stands for.
struct Constants {
    static constexpr std::string_view GameVibrateKey = "gameVibrateKey";
    static constexpr std::string_view GameAdsKey = "gameNoAdsKey";

    static constexpr std::int32_t GameVibrateDefault = 1;
    static constexpr std::int32_t GameAdsDefault = 0;
};

}  // namespace cf::ui
