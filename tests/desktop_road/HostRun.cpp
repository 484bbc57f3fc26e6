#include "tests/desktop_road/HostRun.h"

#include "game/data/SaveLayout.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace road {

RunResult runHost(const std::vector<std::string>& arguments, double deadlineSeconds)
{
    RunResult result;
    char logName[] = "/tmp/diffcase-road-log-XXXXXX";
    int log = ::mkstemp(logName);
    if (log < 0) return result;
    ::unlink(logName);

    std::vector<std::string> argv = {DIFFCASE_HOST_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, log, 1);
    posix_spawn_file_actions_adddup2(&actions, log, 2);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ::close(log);
        result.output = std::string("cannot start the host: ") + std::strerror(spawned);
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(deadlineSeconds);
    int status = 0;
    bool ended = false;
    while (!(ended = ::waitpid(pid, &status, WNOHANG) == pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    } else if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }

    ::lseek(log, 0, SEEK_SET);
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(log, buffer, sizeof buffer)) > 0) result.output.append(buffer, size_t(n));
    ::close(log);
    if (!ended) result.output += "\n(killed at the deadline)";
    return result;
}

SaveFile::SaveFile(const std::string& dataDir)
{
    std::ifstream in(dataDir + "/engine_find_rms_db", std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SaveFile::complete() const { return bytes_.size() == save_layout::kFileSize; }

int32_t SaveFile::word(size_t offset) const
{
    if (offset + 4 > bytes_.size()) return INT32_MIN;
    uint32_t v = uint32_t(bytes_[offset]) | uint32_t(bytes_[offset + 1]) << 8 | uint32_t(bytes_[offset + 2]) << 16 |
                 uint32_t(bytes_[offset + 3]) << 24;
    return int32_t(v);
}

uint8_t SaveFile::byte(size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0xff; }

} // namespace road
