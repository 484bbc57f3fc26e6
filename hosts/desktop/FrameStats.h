#pragma once
// Frame times and draw calls collected for --fps, in all and per screen on top.
#include <map>
#include <string>
#include <vector>

namespace diffcase::host {

class FrameStats {
public:
    // `screen` names the screen on top while the frame was made; `sceneSwitch`
    // marks the frame in which the running scene was replaced (its new scene built).
    void add(double milliseconds, int drawCalls, const std::string& screen = {}, bool sceneSwitch = false);
    size_t frames() const { return all_.times.size(); }
    // The p-th percentile (0..100) of the frame times, nearest rank.
    double percentile(double p) const { return all_.percentile(p); }
    // The whole run on one line, then a line per screen.
    std::string summary() const;

private:
    struct Series {
        std::vector<double> times;
        std::vector<int> drawCalls;
        double longestOutsideSwitch = 0;
        int switches = 0;
        void add(double ms, int calls, bool sceneSwitch);
        double percentile(double p) const;
    };
    Series all_;
    std::map<std::string, Series> screens_;
};

} // namespace diffcase::host
