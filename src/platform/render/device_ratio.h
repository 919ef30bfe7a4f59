#pragma once

#include <cstdint>
#include <string_view>

namespace cf::render {

// The screen-shape class that picks layout variants. Values are fixed: layouts and logs use them.
enum class DeviceRatio : std::int32_t {
    Ratio_43 = 0,
    Ratio_169 = 1,
    Ratio_189 = 2,
    Ratio_198 = 3,
    Unknow = 4,  // never chosen
};

// The class of a width × height pixel screen, from r = height / width in single precision. The
// bands are tested in value order, so where 0 and 1 overlap the screen is class 0; an r in no band
// (landscape included) is class 1, and so is a screen with a side that is not positive.
DeviceRatio DeviceRatioFor(int width, int height);

std::string_view DeviceRatioName(DeviceRatio ratio);

}  // namespace cf::render
