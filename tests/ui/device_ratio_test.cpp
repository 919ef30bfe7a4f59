#include "platform/render/device_ratio.h"

#include <gtest/gtest.h>

namespace {

using cf::render::DeviceRatio;
using cf::render::DeviceRatioFor;

// Sizes outside the bands also come back as Ratio_169, so that answer alone does not prove a hit
// in class 1: 1000 x 1900 gives 1.9, which lies between 11/6 (1.833) and 35/18 (1.944), and falls
// through.
TEST(DeviceRatio, ClassifiesScreensByBandInTableOrder) {
    struct Case {
        const char* label;
        int width;
        int height;
        DeviceRatio expected;
    };
    const Case cases[] = {
        {"4:3 tablet", 1536, 2048, DeviceRatio::Ratio_43},
        {"16:9 phone", 1080, 1920, DeviceRatio::Ratio_169},
        {"18:9 phone", 1080, 2160, DeviceRatio::Ratio_189},
        {"19.5:9 phone", 1080, 2340, DeviceRatio::Ratio_198},
        {"19:9 phone, not above the float bound", 1080, 2280, DeviceRatio::Ratio_169},
        {"landscape", 1920, 1080, DeviceRatio::Ratio_169},
        {"square", 1000, 1000, DeviceRatio::Ratio_169},
        // Band edges: the ratio lands exactly on each single-precision bound.
        {"7/6, lowest of class 0", 6, 7, DeviceRatio::Ratio_43},
        {"just below 7/6", 1000, 1166, DeviceRatio::Ratio_169},
        {"7/4, highest of class 0", 4, 7, DeviceRatio::Ratio_43},
        {"31/18, overlap goes to class 0", 18, 31, DeviceRatio::Ratio_43},
        {"just above 7/4", 1000, 1751, DeviceRatio::Ratio_169},
        {"11/6, highest of class 1", 6, 11, DeviceRatio::Ratio_169},
        {"between classes 1 and 2", 1000, 1900, DeviceRatio::Ratio_169},
        {"just below 35/18", 1000, 1944, DeviceRatio::Ratio_169},
        {"35/18, lowest of class 2", 18, 35, DeviceRatio::Ratio_189},
        {"37/18, highest of class 2", 18, 37, DeviceRatio::Ratio_189},
        {"just above 37/18", 1000, 2056, DeviceRatio::Ratio_169},
        {"19/9 exactly", 9, 19, DeviceRatio::Ratio_169},
        {"just above 19/9", 1000, 2112, DeviceRatio::Ratio_198},
        {"very tall", 100, 10000, DeviceRatio::Ratio_198},
        {"no width", 0, 1920, DeviceRatio::Ratio_169},
        {"negative height", 1080, -1, DeviceRatio::Ratio_169},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceRatioFor(c.width, c.height), c.expected)
            << c.label << " (" << c.width << " x " << c.height << ")";
    }
}

TEST(DeviceRatio, ValuesAndNamesAreFixed) {
    const std::pair<DeviceRatio, const char*> cases[] = {
        {DeviceRatio::Ratio_43, "Ratio_43"},   {DeviceRatio::Ratio_169, "Ratio_169"},
        {DeviceRatio::Ratio_189, "Ratio_189"}, {DeviceRatio::Ratio_198, "Ratio_198"},
        {DeviceRatio::Unknow, "Unknow"},
    };
    int value = 0;
    for (const auto& [ratio, name] : cases) {
        EXPECT_EQ(static_cast<int>(ratio), value++);
        EXPECT_EQ(cf::render::DeviceRatioName(ratio), name);
    }
}

}  // namespace
