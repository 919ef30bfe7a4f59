#include "platform/render/frame_stats.h"

#include <gtest/gtest.h>

namespace cf::render {
namespace {

// 100 presented frames of 1..100 ms, one a tenth of a second apart from t = 0.05 s, so frames
// 10 and later end after the first second; and a slow frame that was never presented.
FrameStats HundredFrames() {
    FrameStats stats;
    for (int i = 1; i <= 100; ++i) {
        stats.AddFrame(i / 1000.0, true, 1, 1, 0.05 + (i - 1) * 0.1);
    }
    stats.AddFrame(0.5, false, 0, 0, 20.0);
    return stats;
}

TEST(FrameStats, PercentilesOfPresentedFrames) {
    const FrameStats stats = HundredFrames();
    struct Case {
        double fraction;
        double fromSeconds;
        double expectedMs;
    };
    for (const Case& c : {
             Case{0.5, 0.0, 51.0},    // the upper middle of 100
             Case{0.99, 0.0, 100.0},  // of 100 frames, the slowest
             Case{0.0, 0.0, 1.0}, Case{1.0, 0.0, 100.0},
             Case{0.5, 1.0, 56.0},                         // frames 11..100 only
             Case{0.0, 1.0, 11.0}, Case{0.99, 50.0, 0.0},  // none that late
         }) {
        EXPECT_NEAR(stats.PresentedCpuPercentile(c.fraction, c.fromSeconds) * 1000.0, c.expectedMs,
                    1e-3)
            << "fraction " << c.fraction << " from " << c.fromSeconds << " s";
    }
    EXPECT_DOUBLE_EQ(stats.MaxCpuSeconds(), 0.5);  // the unpresented frame still counts here
    EXPECT_EQ(stats.PresentedFrames(), 100);
}

TEST(FrameStats, ReportCarriesThe99thPercentileBeforeAndAfterTheWarmUp) {
    const std::string report = HundredFrames().Report();
    EXPECT_NE(report.find("99th percentile of presented 100.00 ms"), std::string::npos) << report;
    EXPECT_NE(report.find("after the first 1 s: 90 frames, median 56.00 ms, 99th percentile "
                          "100.00 ms, max 100.00 ms"),
              std::string::npos)
        << report;
}

TEST(FrameStats, EmptyReportsZeroes) {
    const FrameStats stats;
    EXPECT_EQ(stats.PresentedCpuPercentile(0.99), 0.0);
    EXPECT_NE(stats.Report().find("0 frames, median 0.00 ms"), std::string::npos);
}

}  // namespace
}  // namespace cf::render
