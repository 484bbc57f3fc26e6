/*
 * Writes new contents under a temporary name and renames them over the target. begin() opens the
 * temporary file and commit() consumes it, so each commit needs its own begin(), and the
 * destructor cleans up when commit() was not reached. fd_ carries this state: it is -1 whenever no
 * temporary file is open.
 */
#include "engine/platform/FileReplacement.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace engine {

namespace {

constexpr int kNameAttempts = 100;

std::function<std::string()>& testSuffixes()
{
    static std::function<std::string()> suffixes;
    return suffixes;
}

bool writeAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        // write() may take fewer bytes than asked, so the loop moves on by n; a signal before any
        // byte was written just repeats the call.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    // Keeps the slash, so "/save" gives "/" and a bare name gives the current folder.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

} // namespace

// The process id keeps two processes apart; the letters keep the writes of one
// process apart. Reseeded after a fork, so parent and child draw differently.
std::string FileReplacement::nextSuffix()
{
    if (testSuffixes()) return testSuffixes()();
    static pid_t seededFor = 0;
    static std::mt19937_64 random;
    const pid_t pid = ::getpid();
    if (seededFor != pid) {
        seededFor = pid;
        random.seed(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                    (uint64_t(pid) << 32));
    }
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix = std::to_string(pid) + "-";
    for (int i = 0; i < 8; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
    return suffix;
}

void FileReplacement::setSuffixSourceForTests(std::function<std::string()> suffixes)
{
    testSuffixes() = std::move(suffixes);
}

FileReplacement::~FileReplacement()
{
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temporaryPath_.c_str());
}

bool FileReplacement::begin(const std::string& path)
{
    if (fd_ >= 0) {
        errno = EBUSY;
        return false;
    }
    path_ = path;
    // O_EXCL fails on any existing name, a symlink included; O_NOFOLLOW states it.
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporaryPath_ = path + kTemporaryMark + nextSuffix();
        fd_ = ::open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd_ >= 0) return true;
        // Another suffix helps only against a taken name, so any other error ends the search with
        // errno intact.
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

bool FileReplacement::commit(const uint8_t* data, size_t size)
{
    failedStep_ = nullptr;
    error_ = folderSyncError_ = 0;
    if (fd_ < 0) {
        failedStep_ = "open";
        error_ = EBADF;
        return false;
    }
    if (!writeAll(fd_, data, size)) failedStep_ = "write";
    else if (::fsync(fd_) != 0) failedStep_ = "fsync";
    // Saved before close() can overwrite errno.
    if (failedStep_) error_ = errno;
    const int fd = fd_;
    // Cleared before close(), so the destructor can't close the number a second time, by when it
    // may belong to another file.
    fd_ = -1;
    if (::close(fd) != 0 && !failedStep_) {
        failedStep_ = "close";
        error_ = errno;
    }
    if (!failedStep_ && ::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
        failedStep_ = "rename";
        error_ = errno;
    }
    if (failedStep_) {
        ::unlink(temporaryPath_.c_str());
        return false;
    }
    // The new file is in place from here on, so an fsync error is recorded apart and the result
    // stays true.
    const int folder = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        if (::fsync(folder) != 0) folderSyncError_ = errno;
        ::close(folder);
    }
    return true;
}

} // namespace engine
