/*
 * Keeps one time and one draw-call count for each frame reported and turns them into the text
 * printed at exit. A frame goes into the series of the whole run and, when a screen name came with
 * it, into that screen's series too, so the screens' counts may add up to less than the total.
 * Nothing is sorted or averaged while frames arrive; summary() does that work at the end.
 */
#include "hosts/desktop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace diffcase::host {

void FrameStats::Series::add(double ms, int calls, bool sceneSwitch)
{
    times.push_back(ms);
    drawCalls.push_back(calls);
    // A switch frame is only counted, so the time spent building a scene cannot hide the longest
    // ordinary frame. The maximum stays 0 when every frame was a switch.
    if (sceneSwitch) ++switches;
    else longestOutsideSwitch = std::max(longestOutsideSwitch, ms);
}

double FrameStats::Series::percentile(double p) const
{
    if (times.empty()) return 0;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // The rank counts from 1. With 10 times, p = 90 gives rank 9, index 8; p = 0 gives rank 0,
    // which is raised to 1 for the smallest time.
    double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * double(sorted.size()));
    size_t index = size_t(std::max(rank, 1.0)) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

void FrameStats::add(double milliseconds, int drawCalls, const std::string& screen, bool sceneSwitch)
{
    all_.add(milliseconds, drawCalls, sceneSwitch);
    if (!screen.empty()) screens_[screen].add(milliseconds, drawCalls, sceneSwitch);
}

std::string FrameStats::summary() const
{
    if (all_.times.empty()) return "fps: no frames drawn\n";
    const auto& t = all_.times;
    double mean = std::accumulate(t.begin(), t.end(), 0.0) / double(t.size());
    double calls =
        std::accumulate(all_.drawCalls.begin(), all_.drawCalls.end(), 0.0) / double(all_.drawCalls.size());
    int maxCalls = *std::max_element(all_.drawCalls.begin(), all_.drawCalls.end());
    char text[512];
    std::snprintf(text, sizeof text,
                  "fps: %zu frames; frame time ms: mean %.2f, p50 %.2f, p90 %.2f, p99 %.2f, max %.2f; "
                  "draw calls: mean %.1f, max %d\n",
                  t.size(), mean, percentile(50), percentile(90), percentile(99), percentile(100), calls,
                  maxCalls);
    std::string out = text;
    // An entry is created by the add() that fills it, so its lists hold at least one frame and
    // need no check before the division and the maximum.
    for (const auto& [name, s] : screens_) {
        double screenCalls =
            std::accumulate(s.drawCalls.begin(), s.drawCalls.end(), 0.0) / double(s.drawCalls.size());
        std::snprintf(text, sizeof text,
                      "fps: screen %s: %zu frames; frame time ms: p50 %.2f, p99 %.2f, max %.2f, "
                      "max outside scene switches %.2f (%d switches); draw calls: mean %.1f, max %d\n",
                      name.c_str(), s.times.size(), s.percentile(50), s.percentile(99), s.percentile(100),
                      s.longestOutsideSwitch, s.switches, screenCalls,
                      *std::max_element(s.drawCalls.begin(), s.drawCalls.end()));
        out += text;
    }
    return out;
}

} // namespace diffcase::host
