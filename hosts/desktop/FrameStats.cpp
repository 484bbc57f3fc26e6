#include "hosts/desktop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace diffcase::host {

void FrameStats::add(double milliseconds, int drawCalls)
{
    times_.push_back(milliseconds);
    drawCalls_.push_back(drawCalls);
}

double FrameStats::percentile(double p) const
{
    if (times_.empty()) return 0;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * double(sorted.size()));
    size_t index = size_t(std::max(rank, 1.0)) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

std::string FrameStats::summary() const
{
    if (times_.empty()) return "fps: no frames drawn\n";
    double mean = std::accumulate(times_.begin(), times_.end(), 0.0) / double(times_.size());
    double calls = std::accumulate(drawCalls_.begin(), drawCalls_.end(), 0.0) / double(drawCalls_.size());
    int maxCalls = *std::max_element(drawCalls_.begin(), drawCalls_.end());
    char text[256];
    std::snprintf(text, sizeof text,
                  "fps: %zu frames; frame time ms: mean %.2f, p50 %.2f, p90 %.2f, p99 %.2f, max %.2f; "
                  "draw calls: mean %.1f, max %d\n",
                  times_.size(), mean, percentile(50), percentile(90), percentile(99), percentile(100), calls,
                  maxCalls);
    return text;
}

} // namespace diffcase::host
