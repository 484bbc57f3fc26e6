#pragma once
// Starting a program as a child process: its command line as words, and where
// its standard streams go.
#include <functional>
#include <spawn.h>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace test_support {

// Adds the file actions that tie the child's standard streams to files or pipes.
using StreamActions = std::function<void(posix_spawn_file_actions_t&)>;

// The child's pid, or -1 when it could not be started. command[0] is the program's path.
inline pid_t spawnProgram(const std::vector<std::string>& command, const StreamActions& streams)
{
    if (command.empty()) return -1;
    std::vector<std::string> words = command;
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    streams(actions);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace test_support
