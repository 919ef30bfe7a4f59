#pragma once

#include <string>
#include <vector>

namespace cf::render {

// Running totals behind the --stats report.
class FrameStats {
public:
    // Frames presented before this much run time carry the first screen's loads; the settled
    // figures leave them out.
    static constexpr double kWarmUpSeconds = 1.0;

    // One pass of the game loop: the CPU time its thread spent, what it drew (nothing when it
    // did not present) and the wall seconds since the window opened when it ended.
    void AddFrame(double cpuSeconds, bool presented, int drawCalls, int sprites, double runSeconds);
    void AddIdleWait() { ++idleWaits_; }
    void SetRunTime(double wallSeconds, double processCpuSeconds);

    int Frames() const { return frames_; }
    int PresentedFrames() const { return presented_; }
    double MeanCpuSeconds() const;
    double MaxCpuSeconds() const { return maxCpu_; }
    // Of the presented frames ended at or after `fromSeconds`: the CPU time that a share
    // `fraction` (0.5 the median, 0.99 the 99th percentile) of them stay within; 0 without any.
    // Unlike the mean, the first frames' loading does not skew the median.
    double PresentedCpuPercentile(double fraction, double fromSeconds = 0.0) const;
    double MedianPresentedCpuSeconds() const { return PresentedCpuPercentile(0.5); }

    std::string Report() const;

private:
    struct Sample {
        float cpuSeconds = 0.0f;
        float runSeconds = 0.0f;
    };

    int frames_ = 0;
    int presented_ = 0;
    int idleWaits_ = 0;
    std::vector<Sample> presentedCpu_;
    double totalCpu_ = 0.0;
    double maxCpu_ = 0.0;
    long long totalDrawCalls_ = 0;
    int maxDrawCalls_ = 0;
    long long totalSprites_ = 0;
    int maxSprites_ = 0;
    double wallSeconds_ = 0.0;
    double cpuSeconds_ = 0.0;
};

}  // namespace cf::render
