#include "game/data/RecordStore.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "game/data/DataFolderLock.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kTemporaryMark = "_db.tmp-";
constexpr int kTemporaryNameAttempts = 100;

std::function<std::string()>& testSuffixes()
{
    static std::function<std::string()> suffixes;
    return suffixes;
}

} // namespace

// The process id keeps two processes apart; the letters keep the saves of one
// process apart. Reseeded after a fork, so parent and child draw differently.
std::string RecordStore::temporarySuffix()
{
    if (testSuffixes()) return testSuffixes()();
    static pid_t seededFor = 0;
    static std::mt19937_64 random;
    const pid_t pid = ::getpid();
    if (seededFor != pid) {
        seededFor = pid;
        random.seed(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ (uint64_t(pid) << 32));
    }
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix = std::to_string(pid) + "-";
    for (int i = 0; i < 8; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
    return suffix;
}

namespace {

// Creates a new temporary file next to path: O_EXCL fails on any existing
// name (a symlink included), O_NOFOLLOW states it. Returns -1 with errno set.
int createTemporaryFile(const std::string& path, std::string& temporaryPath)
{
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporaryPath = path + ".tmp-" + RecordStore::temporarySuffix();
        int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Only the holder of the folder's lock writes there, so when it takes the lock
// any temporary file present was left by a save that did not finish.
void removeLeftTemporaryFiles(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!std::strstr(entry->d_name, kTemporaryMark)) continue;
        const std::string path = folder + entry->d_name;
        if (::unlink(path.c_str()) == 0) engine::log("save: removed %s, left by a save that did not finish", path.c_str());
    }
    ::closedir(dir);
}

bool writeAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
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
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// Makes the rename itself durable. A failure here is logged but the new file
// is already complete in place.
void syncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0) engine::log("save: fsync of folder %s failed: %s", folder.c_str(), std::strerror(errno));
    ::close(fd);
}

} // namespace

RecordFile::~RecordFile()
{
    if (tempFd_ >= 0) {
        ::close(tempFd_);
        ::unlink(tempPath_.c_str());
    }
}

int32_t RecordFile::readInt32()
{
    uint32_t value = 0;
    if (position_ + 4 <= bytes_.size()) {
        const uint8_t* p = bytes_.data() + position_;
        value = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    position_ += 4;
    return int32_t(value);
}

uint8_t RecordFile::readByte()
{
    uint8_t value = position_ < bytes_.size() ? bytes_[position_] : 0;
    position_ += 1;
    return value;
}

void RecordFile::skip(size_t bytes)
{
    position_ += bytes;
}

void RecordFile::writeInt32(int32_t value)
{
    uint32_t v = uint32_t(value);
    bytes_.push_back(uint8_t(v));
    bytes_.push_back(uint8_t(v >> 8));
    bytes_.push_back(uint8_t(v >> 16));
    bytes_.push_back(uint8_t(v >> 24));
}

void RecordFile::writeByte(uint8_t value)
{
    bytes_.push_back(value);
}

void RecordFile::writeZeros(size_t bytes)
{
    bytes_.insert(bytes_.end(), bytes, 0);
}

bool RecordFile::commit()
{
    if (op_ == RMS_READ) return true;
    if (tempFd_ < 0) return false; // already committed or failed

    const char* failedStep = nullptr;
    if (!writeAll(tempFd_, bytes_.data(), bytes_.size()))
        failedStep = "write";
    else if (::fsync(tempFd_) != 0)
        failedStep = "fsync";
    int fd = tempFd_;
    tempFd_ = -1;
    if (::close(fd) != 0 && !failedStep) failedStep = "close";
    if (!failedStep && ::rename(tempPath_.c_str(), path_.c_str()) != 0) failedStep = "rename";

    if (failedStep) {
        int error = errno;
        ::unlink(tempPath_.c_str());
        engine::log("save failed: %s of %s: %s; the previous file is kept", failedStep, tempPath_.c_str(),
                    std::strerror(error));
        return false;
    }
    syncFolder(folderOf(path_));
    return true;
}

std::string RecordStore::recordPath(const char* name)
{
    char suffixed[256];
    std::snprintf(suffixed, sizeof suffixed, "%s_db", name);
    return engine::FileUtils::getInstance().getWritablePath() + suffixed;
}

void RecordStore::setTemporaryNameSourceForTests(std::function<std::string()> suffixes)
{
    testSuffixes() = std::move(suffixes);
}

std::unique_ptr<RecordFile> RecordStore::openRecordStore(const char* name, RMS_Operator op, size_t maxBytes)
{
    std::unique_ptr<RecordFile> record(new RecordFile());
    record->op_ = op;
    record->path_ = recordPath(name);

    // Taken by the first open, read or write: in the game, the load at launch.
    const std::string folder = folderOf(record->path_);
    bool newlyTaken = false;
    const DataFolderLock::State lock = DataFolderLock::lockFolder(folder, &newlyTaken);
    if (newlyTaken) removeLeftTemporaryFiles(folder);

    if (op == RMS_WRITE) {
        if (lock == DataFolderLock::State::HeldByAnotherCopy) {
            engine::log("save: not saving %s: another running copy of the game holds the data folder",
                        record->path_.c_str());
            return nullptr;
        }
        if (lock != DataFolderLock::State::Held) {
            engine::log("save: not saving %s: the data folder is not locked", record->path_.c_str());
            return nullptr;
        }
        record->tempFd_ = createTemporaryFile(record->path_, record->tempPath_);
        if (record->tempFd_ < 0) {
            engine::log("save: cannot create %s: %s", record->tempPath_.c_str(), std::strerror(errno));
            return nullptr;
        }
        return record;
    }

    // Non-blocking, so that a pipe put in the file's place cannot stall the
    // launch; a regular file reads the same either way.
    int fd = ::open(record->path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT) engine::log("save: cannot open %s: %s", record->path_.c_str(), std::strerror(errno));
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        engine::log("save: cannot read %s: not a regular file", record->path_.c_str());
        ::close(fd);
        return nullptr;
    }
    record->fileSize_ = size_t(info.st_size);
    record->bytes_.resize(std::min(maxBytes, record->fileSize_));
    size_t filled = 0;
    while (filled < record->bytes_.size()) {
        ssize_t n = ::read(fd, record->bytes_.data() + filled, record->bytes_.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break; // end of file, or an error: what was read counts
        filled += size_t(n);
    }
    ::close(fd);
    record->bytes_.resize(filled);
    return record;
}
