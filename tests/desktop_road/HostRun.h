#pragma once
// Runs the desktop host as a child process and waits for it with a deadline;
// reads the save file it leaves.
#include <cstdint>
#include <string>
#include <vector>

namespace road {

struct RunResult {
    int exitCode = -1;     // -1: killed at the deadline or did not start
    std::string output;    // stdout and stderr together
};

RunResult runHost(const std::vector<std::string>& arguments, double deadlineSeconds);

// The save file "engine_find_rms_db" of a data folder, word by word.
class SaveFile {
public:
    explicit SaveFile(const std::string& dataDir);
    bool complete() const;
    int32_t word(size_t offset) const;
    uint8_t byte(size_t offset) const;
    size_t size() const { return bytes_.size(); }

private:
    std::vector<uint8_t> bytes_;
};

} // namespace road
