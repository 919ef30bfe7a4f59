#include "platform/render/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace cf::render {

void FrameStats::AddFrame(double cpuSeconds, bool presented, int drawCalls, int sprites) {
    ++frames_;
    totalCpu_ += cpuSeconds;
    maxCpu_ = std::max(maxCpu_, cpuSeconds);
    if (!presented) {
        return;
    }
    ++presented_;
    totalDrawCalls_ += drawCalls;
    maxDrawCalls_ = std::max(maxDrawCalls_, drawCalls);
    totalSprites_ += sprites;
    maxSprites_ = std::max(maxSprites_, sprites);
}

void FrameStats::SetRunTime(double wallSeconds, double processCpuSeconds) {
    wallSeconds_ = wallSeconds;
    cpuSeconds_ = processCpuSeconds;
}

double FrameStats::MeanCpuSeconds() const {
    return frames_ > 0 ? totalCpu_ / frames_ : 0.0;
}

std::string FrameStats::Report() const {
    const double presented = std::max(presented_, 1);
    char text[512];
    std::snprintf(text, sizeof text,
                  "frames: %d (%d presented, %d idle waits)\n"
                  "cpu per frame: mean %.2f ms, max %.2f ms\n"
                  "draw calls per frame: mean %.1f, max %d\n"
                  "sprites per frame: mean %.1f, max %d\n"
                  "run: %.1f s wall, %.2f s process cpu (%.1f%% of one core)\n",
                  frames_, presented_, idleWaits_, MeanCpuSeconds() * 1000.0, maxCpu_ * 1000.0,
                  static_cast<double>(totalDrawCalls_) / presented, maxDrawCalls_,
                  static_cast<double>(totalSprites_) / presented, maxSprites_, wallSeconds_,
                  cpuSeconds_, wallSeconds_ > 0.0 ? 100.0 * cpuSeconds_ / wallSeconds_ : 0.0);
    return text;
}

}  // namespace cf::render
