/*
 * Checks easing curves at their ends, at a few known points and through lookup by name. The
 * library's own list of names drives the first test, so a newly listed curve is covered at once,
 * but the expected count has to be raised with it.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/log/log.h"

namespace cf::tween {
namespace {

TEST(Ease, EveryNamedCurveRunsContinuouslyFromZeroToOne) {
    std::stringstream names(EaseNames());
    std::string name;
    int count = 0;
    while (std::getline(names, name, ',')) {
        // Drops blanks after the comma, which would otherwise become part of the name that is
        // looked up.
        name.erase(0, name.find_first_not_of(' '));
        SCOPED_TRACE(name);
        const std::optional<Ease> ease = FindEase(name);
        ASSERT_TRUE(ease.has_value());
        EXPECT_EQ(EaseName(*ease), name);
        // The ends are compared exactly, so a formula that merely comes close to 0 or 1 fails.
        EXPECT_EQ(Evaluate(*ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(*ease, 1.0f), 1.0f);
        // No jump at either end: a wrong constant in a formula shows up here.
        EXPECT_NEAR(Evaluate(*ease, 0.001f), 0.0f, 0.05f);
        EXPECT_NEAR(Evaluate(*ease, 0.999f), 1.0f, 0.05f);
        ++count;
    }
    EXPECT_EQ(count, 31);
}

TEST(Ease, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // For example, OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutCubic at 0.25 is 4 * 0.25 *
    // 0.25 * 0.25 = 0.0625.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutSine, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);
    }
    // The Back curves leave the range from 0 to 1, so callers cannot rely on an eased value
    // staying inside it.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
}

TEST(Ease, UnknownNameIsReportedWithItsContextAndFallsBackToLinear) {
    log::Capture capture;
    EXPECT_EQ(EaseFromName("OutBack", "levels/3.json: ease"), Ease::OutBack);
    EXPECT_EQ(capture.ErrorCount(), 0);
    EXPECT_EQ(EaseFromName("OutBak", "levels/3.json: ease"), Ease::Linear);
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_NE(capture.Text().find("levels/3.json: ease: unknown easing \"OutBak\""),
              std::string::npos);
    // Lookup is case-sensitive.
    EXPECT_FALSE(FindEase("outback").has_value());
}

}  // namespace
}  // namespace cf::tween
