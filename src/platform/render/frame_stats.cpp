#include "platform/render/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cf::render {
namespace {

constexpr std::size_t kMaxSamples = 1 << 18;

}  // namespace

void FrameStats::AddFrame(double cpuSeconds, bool presented, int drawCalls, int sprites,
                          double runSeconds) {
    ++frames_;
    totalCpu_ += cpuSeconds;
    maxCpu_ = std::max(maxCpu_, cpuSeconds);
    if (!presented) {
        return;
    }
    ++presented_;
    // Bounded: an hour at 60 fps is 216,000 samples; past the cap every other one is dropped.
    if (presentedCpu_.size() >= kMaxSamples) {
        for (std::size_t i = 0; i < presentedCpu_.size() / 2; ++i) {
            presentedCpu_[i] = presentedCpu_[2 * i];
        }
        presentedCpu_.resize(presentedCpu_.size() / 2);
    }
    presentedCpu_.push_back({static_cast<float>(cpuSeconds), static_cast<float>(runSeconds)});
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

double FrameStats::PresentedCpuPercentile(double fraction, double fromSeconds) const {
    std::vector<float> sorted;
    sorted.reserve(presentedCpu_.size());
    for (const Sample& sample : presentedCpu_) {
        if (sample.runSeconds >= fromSeconds) {
            sorted.push_back(sample.cpuSeconds);
        }
    }
    if (sorted.empty()) {
        return 0.0;
    }
    // The sample that `fraction` of them lie below: of 100 frames the 99th percentile is the
    // slowest, so a single stall is never hidden.
    const double rank = std::floor(std::clamp(fraction, 0.0, 1.0) * sorted.size());
    const auto at = sorted.begin() + static_cast<std::ptrdiff_t>(
                                         std::min(rank, static_cast<double>(sorted.size() - 1)));
    std::nth_element(sorted.begin(), at, sorted.end());
    return *at;
}

double FrameStats::MeanCpuSeconds() const {
    return frames_ > 0 ? totalCpu_ / frames_ : 0.0;
}

std::string FrameStats::Report() const {
    const double presented = std::max(presented_, 1);
    int settled = 0;
    for (const Sample& sample : presentedCpu_) {
        settled += sample.runSeconds >= kWarmUpSeconds ? 1 : 0;
    }
    char text[768];
    std::snprintf(
        text, sizeof text,
        "frames: %d (%d presented, %d idle waits)\n"
        "cpu per frame: mean %.2f ms, max %.2f ms, median of presented %.2f ms, 99th percentile "
        "of presented %.2f ms\n"
        "cpu per presented frame after the first %.0f s: %d frames, median %.2f ms, 99th "
        "percentile %.2f ms, max %.2f ms\n"
        "draw calls per frame: mean %.1f, max %d\n"
        "sprites per frame: mean %.1f, max %d\n"
        "run: %.1f s wall, %.2f s process cpu (%.1f%% of one core)\n",
        frames_, presented_, idleWaits_, MeanCpuSeconds() * 1000.0, maxCpu_ * 1000.0,
        MedianPresentedCpuSeconds() * 1000.0, PresentedCpuPercentile(0.99) * 1000.0, kWarmUpSeconds,
        settled, PresentedCpuPercentile(0.5, kWarmUpSeconds) * 1000.0,
        PresentedCpuPercentile(0.99, kWarmUpSeconds) * 1000.0,
        PresentedCpuPercentile(1.0, kWarmUpSeconds) * 1000.0,
        static_cast<double>(totalDrawCalls_) / presented, maxDrawCalls_,
        static_cast<double>(totalSprites_) / presented, maxSprites_, wallSeconds_, cpuSeconds_,
        wallSeconds_ > 0.0 ? 100.0 * cpuSeconds_ / wallSeconds_ : 0.0);
    return text;
}

}  // namespace cf::render
