#include "platform/render/device_ratio.h"

#include <limits>

namespace cf::render {
namespace {

struct Band {
    DeviceRatio ratio;
    float low;          // inclusive
    float high;         // inclusive
    bool lowExclusive;  // only the open-ended top band
};

// The single-precision values of 7/6, 7/4, 31/18, 11/6, 35/18, 37/18 and 19/9.
constexpr float Unbounded = std::numeric_limits<float>::infinity();
constexpr Band Bands[] = {
    {DeviceRatio::Ratio_43, 1.1666666f, 1.75f, false},
    {DeviceRatio::Ratio_169, 1.7222222f, 1.8333334f, false},
    {DeviceRatio::Ratio_189, 1.9444444f, 2.0555556f, false},
    {DeviceRatio::Ratio_198, 2.1111112f, Unbounded, true},
};

bool Contains(const Band& band, float r) {
    bool aboveLow = band.lowExclusive ? r > band.low : r >= band.low;
    return aboveLow && r <= band.high;
}

}  // namespace

DeviceRatio DeviceRatioFor(int width, int height) {
    if (width <= 0 || height <= 0) {
        return DeviceRatio::Ratio_169;
    }
    float r = static_cast<float>(height) / static_cast<float>(width);
    for (const Band& band : Bands) {
        if (Contains(band, r)) {
            return band.ratio;
        }
    }
    return DeviceRatio::Ratio_169;
}

std::string_view DeviceRatioName(DeviceRatio ratio) {
    switch (ratio) {
        case DeviceRatio::Ratio_43:
            return "Ratio_43";
        case DeviceRatio::Ratio_169:
            return "Ratio_169";
        case DeviceRatio::Ratio_189:
            return "Ratio_189";
        case DeviceRatio::Ratio_198:
            return "Ratio_198";
        case DeviceRatio::Unknow:
            return "Unknow";
    }
    return "?";
}

}  // namespace cf::render
