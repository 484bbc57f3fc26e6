#pragma once
// Frame times and draw calls collected for --fps.
#include <string>
#include <vector>

namespace diffcase::host {

class FrameStats {
public:
    void add(double milliseconds, int drawCalls);
    size_t frames() const { return times_.size(); }
    // The p-th percentile (0..100) of the frame times, nearest rank.
    double percentile(double p) const;
    std::string summary() const;

private:
    std::vector<double> times_;
    std::vector<int> drawCalls_;
};

} // namespace diffcase::host
