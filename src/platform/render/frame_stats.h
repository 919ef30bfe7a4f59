#pragma once

#include <string>
#include <vector>

namespace cf::render {

// Running totals behind the --stats report.
class FrameStats {
public:
    // One pass of the game loop: the CPU time its thread spent and what it drew (nothing when it
    // did not present).
    void AddFrame(double cpuSeconds, bool presented, int drawCalls, int sprites);
    void AddIdleWait() { ++idleWaits_; }
    void SetRunTime(double wallSeconds, double processCpuSeconds);

    int Frames() const { return frames_; }
    int PresentedFrames() const { return presented_; }
    double MeanCpuSeconds() const;
    double MaxCpuSeconds() const { return maxCpu_; }
    // Of the presented frames: what a typical animating frame costs, unlike the mean, which the
    // first frames' loading skews.
    double MedianPresentedCpuSeconds() const;

    std::string Report() const;

private:
    int frames_ = 0;
    int presented_ = 0;
    int idleWaits_ = 0;
    std::vector<float> presentedCpu_;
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
