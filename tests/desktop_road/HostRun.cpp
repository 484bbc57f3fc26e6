/*
 * Starts the desktop host as a child process, waits for it up to a deadline and reports how it
 * ended; it also reads and writes save files as little-endian 32-bit words. The host's stdout and
 * stderr go to a temporary file that has already lost its name, so no pipe has to be drained
 * during the wait. A test can prepare a folder with writeSave, call runHost on it and then load
 * the result into a SaveFile.
 */
#include "tests/desktop_road/HostRun.h"

#include "game/data/SaveLayout.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <linux/capability.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace road {

RunResult runHost(const std::vector<std::string>& arguments, double deadlineSeconds, bool withoutFileOverride)
{
    RunResult result;
    // The hosts run without a display and play to no sound card, whatever CTest
    // passed on (its ENVIRONMENT property keeps only the first of two variables here).
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    char logName[] = "/tmp/diffcase-road-log-XXXXXX";
    int log = ::mkostemp(logName, O_CLOEXEC); // not inherited by hosts that other threads start
    if (log < 0) return result;
    ::unlink(logName);

    // No run depends on what listens on the build's default server ports.
    std::vector<std::string> argv = {DIFFCASE_HOST_BINARY, "--no-servers"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // These pointers lead into argv's strings, so argv must not change from here on. The array is
    // built before the fork because the child must not allocate.
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);

    pid_t pid = 0;
    if (withoutFileOverride) {
        // posix_spawn has no step for dropping capabilities, so this path forks. The bounding set
        // limits what root gets at execve, so the drop takes hold in the host and not in this
        // process.
        pid = ::fork();
        if (pid == 0) {
            // Only calls that are safe between fork and exec.
            if (::geteuid() == 0)
                for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
                    if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) ::_exit(97);
            ::dup2(log, 1);
            ::dup2(log, 2);
            ::execve(raw[0], raw.data(), environ);
            ::_exit(127);
        }
        if (pid < 0) {
            ::close(log);
            result.output = std::string("cannot start the host: ") + std::strerror(errno);
            return result;
        }
    } else {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, log, 1);
        posix_spawn_file_actions_adddup2(&actions, log, 2);
        int spawned = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ::close(log);
            result.output = std::string("cannot start the host: ") + std::strerror(spawned);
            return result;
        }
    }

    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(deadlineSeconds));
    int status = 0;
    bool ended = false;
    // Short sleeps near the deadline, so that a deadline used as a kill at a
    // chosen moment is kept to the millisecond.
    for (;;) {
        // Asked before the clock, so a host that ended during the last sleep counts as ended. A
        // deadline of 0 still gets this one look.
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        const auto left = deadline - std::chrono::steady_clock::now();
        if (ended || left <= std::chrono::steady_clock::duration::zero()) break;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(5)));
    }
    // An ended host keeps its pid until it is waited for, so the kill cannot hit another process.
    // The second wait's status is not used: signal stays 0, which tells this kill from a crash.
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    } else if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }

    ::lseek(log, 0, SEEK_SET);
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(log, buffer, sizeof buffer)) > 0) result.output.append(buffer, size_t(n));
    ::close(log);
    if (!ended) {
        result.killed = true;
        result.output += "\n(killed at the deadline)";
    }
    return result;
}

SaveFile::SaveFile(const std::string& dataDir)
{
    // A missing file leaves bytes_ empty, so complete() is false and word() gives INT32_MIN.
    std::ifstream in(dataDir + "/engine_find_rms_db", std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SaveFile::complete() const { return bytes_.size() == save_layout::kFileSize; }

int32_t SaveFile::word(size_t offset) const
{
    if (offset + 4 > bytes_.size()) return INT32_MIN;
    // The lowest byte comes first: 4B 00 00 00 is 75. Widening before the shift keeps a top byte
    // of 0x80 or more out of an int's sign bit.
    uint32_t v = uint32_t(bytes_[offset]) | uint32_t(bytes_[offset + 1]) << 8 |
                 uint32_t(bytes_[offset + 2]) << 16 | uint32_t(bytes_[offset + 3]) << 24;
    return int32_t(v);
}

void writeSave(const std::string& dataDir, const std::vector<std::pair<size_t, int32_t>>& words)
{
    std::vector<uint8_t> bytes(save_layout::kFileSize, 0);
    // Each offset must leave room for four bytes within kFileSize. Where two words overlap, the
    // later one wins.
    for (const auto& [offset, value] : words)
        for (int i = 0; i < 4; ++i) bytes[offset + size_t(i)] = uint8_t(uint32_t(value) >> (8 * i));
    std::ofstream(dataDir + "/engine_find_rms_db", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Past the end the answer equals a stored 0xff, and size() tells the two apart.
uint8_t SaveFile::byte(size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0xff; }

} // namespace road
