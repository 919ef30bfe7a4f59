/*
 * Gathers per-frame costs and formats them as a text report. AddFrame feeds both the running
 * totals and a bounded list of samples, from which the median is computed on request. Run time is
 * supplied separately and should be set before Report is called.
 */
#include "platform/render/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace cf::render {
namespace {

constexpr std::size_t kMaxSamples = 1 << 18;

}  // namespace

void FrameStats::AddFrame(double cpuSeconds, bool presented, int drawCalls, int sprites) {
    ++frames_;
    totalCpu_ += cpuSeconds;
    maxCpu_ = std::max(maxCpu_, cpuSeconds);
    // Frames that were not presented still count towards the mean and maximum CPU time, but not
    // towards the median or the draw figures.
    if (!presented) {
        return;
    }
    ++presented_;
    // Bounded: an hour at 60 fps is 216,000 samples; past the cap every other one is dropped.
    if (presentedCpu_.size() >= kMaxSamples) {
        // Keeps samples 0, 2, 4 and so on. Compacting in place works because the read index is
        // never behind the write index.
        for (std::size_t i = 0; i < presentedCpu_.size() / 2; ++i) {
            presentedCpu_[i] = presentedCpu_[2 * i];
        }
        presentedCpu_.resize(presentedCpu_.size() / 2);
    }
    presentedCpu_.push_back(static_cast<float>(cpuSeconds));
    totalDrawCalls_ += drawCalls;
    maxDrawCalls_ = std::max(maxDrawCalls_, drawCalls);
    totalSprites_ += sprites;
    maxSprites_ = std::max(maxSprites_, sprites);
}

// Replaces the earlier figures rather than adding to them.
void FrameStats::SetRunTime(double wallSeconds, double processCpuSeconds) {
    wallSeconds_ = wallSeconds;
    cpuSeconds_ = processCpuSeconds;
}

double FrameStats::MedianPresentedCpuSeconds() const {
    if (presentedCpu_.empty()) {
        return 0.0;
    }
    // Works on a copy because nth_element reorders its input and this method is const.
    std::vector<float> sorted = presentedCpu_;
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    // With an even count this picks the upper of the two middle samples, not their average.
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle;
}

double FrameStats::MeanCpuSeconds() const {
    return frames_ > 0 ? totalCpu_ / frames_ : 0.0;
}

std::string FrameStats::Report() const {
    // At least 1, so a run that presented nothing reports means of 0.
    const double presented = std::max(presented_, 1);
    char text[512];
    std::snprintf(text, sizeof text,
                  "frames: %d (%d presented, %d idle waits)\n"
                  "cpu per frame: mean %.2f ms, max %.2f ms, median of presented %.2f ms\n"
                  "draw calls per frame: mean %.1f, max %d\n"
                  "sprites per frame: mean %.1f, max %d\n"
                  "run: %.1f s wall, %.2f s process cpu (%.1f%% of one core)\n",
                  frames_, presented_, idleWaits_, MeanCpuSeconds() * 1000.0, maxCpu_ * 1000.0,
                  MedianPresentedCpuSeconds() * 1000.0,
                  static_cast<double>(totalDrawCalls_) / presented, maxDrawCalls_,
                  static_cast<double>(totalSprites_) / presented, maxSprites_, wallSeconds_,
                  cpuSeconds_, wallSeconds_ > 0.0 ? 100.0 * cpuSeconds_ / wallSeconds_ : 0.0);
    return text;
}

}  // namespace cf::render
