#pragma once
// Runs the desktop host as a child process and waits for it with a deadline;
// reads the save file it leaves.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace road {

struct RunResult {
    int exitCode = -1;   // -1: killed at the deadline, ended by a signal, or did not start
    int signal = 0;      // the signal that ended it by itself (a crash), 0 otherwise
    bool killed = false; // still running at the deadline, so killed
    std::string output;  // stdout and stderr together
};

// withoutFileOverride: started by root, the host loses the capabilities that
// let root write where file modes forbid it, so read-only files and folders
// stop it as they would stop a player's copy. Exit 97 when they cannot be dropped.
RunResult runHost(const std::vector<std::string>& arguments, double deadlineSeconds,
                  bool withoutFileOverride = false);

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

// Writes a whole save file into dataDir: zeros but for the given words
// (offset, value), as a prepared player state.
void writeSave(const std::string& dataDir, const std::vector<std::pair<size_t, int32_t>>& words);

} // namespace road
