#include "game/data/DataFolderLock.h"

#include "engine/platform/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using State = DataFolderLock::State;

// Where the lock file is made before it is renamed into place, so that no
// other program ever sees it unlocked or without its mark.
const std::string kNewLockFileName = std::string(DataFolderLock::kLockFileName) + ".new";
constexpr size_t kLongestMark = 128;

struct LockState {
    std::string folder;
    State state = State::Unlocked;
    int folderFd = -1;      // the folder, locked
    int fileFd = -1;        // the lock file, locked; -1 when none could be kept
    bool unguarded = false; // a file system without locks
    dev_t folderDevice = 0;
    ino_t folderInode = 0;
    std::string mark;        // what the lock file holds while this process has the folder
    std::string foreignMark; // the mark of the copy that took the folder from this one
    pid_t holder = 0;

    // A copy that ends normally leaves the file without its mark, so that a
    // copy that lost the folder to it may take it back.
    ~LockState()
    {
        if (fileFd >= 0 && holder == ::getpid()) {
            if (::ftruncate(fileFd, 0) != 0) {
                // Nothing more can be done at exit; the next launch takes over anyway.
            }
        }
    }
};

LockState& current()
{
    static LockState lock;
    return lock;
}

std::atomic<bool> keptOut{false};

// Closing (rather than unlocking) gives up only this process's hold: a child
// that shares the open folder after a fork keeps its own.
void closeHeld(LockState& lock)
{
    if (lock.fileFd >= 0) ::close(lock.fileFd);
    if (lock.folderFd >= 0) ::close(lock.folderFd);
    lock.fileFd = lock.folderFd = -1;
    lock.unguarded = false;
}

void forgetFolder(LockState& lock, const std::string& folder)
{
    closeHeld(lock);
    lock = LockState{};
    lock.folder = folder;
    keptOut = false;
}

int flockNow(int fd)
{
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

std::string newMark()
{
    std::random_device random;
    char text[64];
    std::snprintf(text, sizeof text, "%ld %08x%08x\n", long(::getpid()), unsigned(random()),
                  unsigned(random()));
    return text;
}

const char* kindOf(mode_t mode)
{
    if (S_ISLNK(mode)) return "a symlink";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

bool writeMark(int fd, const std::string& mark)
{
    return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, mark.data(), mark.size(), 0) == ssize_t(mark.size());
}

// What the lock file holds, read without following or opening anything but a
// regular file. False (and *info telling why) when the name holds no regular file.
bool readLockFile(int folderFd, struct stat* info, std::string* text)
{
    if (::fstatat(folderFd, DataFolderLock::kLockFileName, info, AT_SYMLINK_NOFOLLOW) != 0) {
        info->st_mode = 0;
        return false;
    }
    if (!S_ISREG(info->st_mode)) return false;
    const int fd =
        ::openat(folderFd, DataFolderLock::kLockFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    char bytes[kLongestMark];
    const ssize_t n = ::pread(fd, bytes, sizeof bytes, 0);
    ::close(fd);
    text->assign(bytes, n > 0 ? size_t(n) : 0);
    return true;
}

enum class Claim { Taken, HeldByAnOlderCopy, Unavailable };

// A new lock file, locked and marked before it takes the name: whatever stood
// there (a symlink, a pipe, an older file) is replaced, never opened.
Claim replaceLockFile(LockState& lock, const std::string& path)
{
    ::unlinkat(lock.folderFd, kNewLockFileName.c_str(), 0);
    const int fd = ::openat(lock.folderFd, kNewLockFileName.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::log("save: cannot make the lock file %s%s: %s; the folder's own lock guards the saves",
                    lock.folder.c_str(), kNewLockFileName.c_str(), std::strerror(errno));
        return Claim::Unavailable;
    }
    flockNow(fd); // a file nobody else has opened yet
    if (!writeMark(fd, lock.mark) || ::renameat(lock.folderFd, kNewLockFileName.c_str(), lock.folderFd,
                                                DataFolderLock::kLockFileName) != 0) {
        engine::log(
            "save: cannot put the lock file in place at %s: %s; the folder's own lock guards the saves",
            path.c_str(), std::strerror(errno));
        ::unlinkat(lock.folderFd, kNewLockFileName.c_str(), 0);
        ::close(fd);
        return Claim::Unavailable;
    }
    lock.fileFd = fd;
    return Claim::Taken;
}

// With the folder locked: the lock file, for builds that lock only that file
// and for the check before each save.
Claim claimLockFile(LockState& lock)
{
    const std::string path = lock.folder + DataFolderLock::kLockFileName;
    struct stat info {};
    if (::fstatat(lock.folderFd, DataFolderLock::kLockFileName, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return replaceLockFile(lock, path);
    if (S_ISDIR(info.st_mode)) {
        engine::log("save: %s is a folder, not the lock file; it is left as it is and the folder's own lock "
                    "guards the saves",
                    path.c_str());
        return Claim::Unavailable;
    }
    if (!S_ISREG(info.st_mode)) {
        engine::log("save: %s is %s, not the lock file; it is replaced by the lock file", path.c_str(),
                    kindOf(info.st_mode));
        return replaceLockFile(lock, path);
    }
    const int fd =
        ::openat(lock.folderFd, DataFolderLock::kLockFileName, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat opened {};
    if (fd < 0 || ::fstat(fd, &opened) != 0 || opened.st_ino != info.st_ino || opened.st_dev != info.st_dev) {
        if (fd >= 0) ::close(fd);
        return replaceLockFile(lock, path); // replaced between the look and the open
    }
    if (flockNow(fd) == EWOULDBLOCK) {
        ::close(fd);
        return Claim::HeldByAnOlderCopy;
    }
    if (!writeMark(fd, lock.mark)) {
        engine::log("save: cannot write the lock file %s: %s; the folder's own lock guards the saves",
                    path.c_str(), std::strerror(errno));
        ::close(fd);
        return Claim::Unavailable;
    }
    lock.fileFd = fd;
    return Claim::Taken;
}

// One try at the folder's lock. Quiet: nothing is logged but success (the retries).
State takeFolder(LockState& lock, bool quiet, bool* newlyTaken)
{
    const int folderFd = ::open(lock.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        if (!quiet)
            engine::log("save: cannot lock the data folder %s: %s", lock.folder.c_str(),
                        std::strerror(errno));
        return State::Unlocked;
    }
    const int error = flockNow(folderFd);
    if (error == EWOULDBLOCK) {
        ::close(folderFd);
        if (!quiet)
            engine::log(
                "save: the data folder %s is in use by another running copy of the game (it is locked): "
                "this copy keeps its progress in memory and does not save",
                lock.folder.c_str());
        return State::HeldByAnotherCopy;
    }
    struct stat info {};
    ::fstat(folderFd, &info);
    lock.folderFd = folderFd;
    lock.folderDevice = info.st_dev;
    lock.folderInode = info.st_ino;
    lock.holder = ::getpid();
    if (error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS) {
        // A file system without locks: saving unguarded beats never saving.
        lock.unguarded = true;
        engine::log(
            "save: the file system of %s cannot lock it (%s): saving without the guard against a second "
            "copy of the game",
            lock.folder.c_str(), std::strerror(error));
        return State::Held;
    }
    if (error != 0) {
        if (!quiet)
            engine::log("save: cannot lock the data folder %s: flock: %s", lock.folder.c_str(),
                        std::strerror(error));
        closeHeld(lock);
        return State::Unlocked;
    }
    lock.mark = newMark();
    if (claimLockFile(lock) == Claim::HeldByAnOlderCopy) {
        closeHeld(lock);
        if (!quiet)
            engine::log("save: the data folder %s is in use by another running copy of the game (%s%s is "
                        "locked): this copy keeps its progress in memory and does not save",
                        lock.folder.c_str(), lock.folder.c_str(), DataFolderLock::kLockFileName);
        return State::HeldByAnotherCopy;
    }
    if (newlyTaken) *newlyTaken = true;
    return State::Held;
}

void loseFolder(LockState& lock, const char* why)
{
    engine::log(
        "save: this copy no longer holds the data folder %s (%s): its progress stays in memory and is "
        "not saved while the other copy is open",
        lock.folder.c_str(), why);
    closeHeld(lock);
    lock.state = State::HeldByAnotherCopy;
    keptOut = true;
}

} // namespace

DataFolderLock::State DataFolderLock::lockFolder(const std::string& folder, bool* newlyTaken)
{
    if (newlyTaken) *newlyTaken = false;
    LockState& lock = current();
    if (lock.folder != folder) forgetFolder(lock, folder);
    if (lock.state != State::Unlocked) return lock.state;
    lock.state = takeFolder(lock, false, newlyTaken);
    keptOut = lock.state == State::HeldByAnotherCopy;
    return lock.state;
}

DataFolderLock::State DataFolderLock::confirmForSaving(const std::string& folder)
{
    LockState& lock = current();
    if (lockFolder(folder) != State::Held || lock.unguarded) return lock.state;

    struct stat now {};
    if (::stat(folder.c_str(), &now) != 0 || now.st_dev != lock.folderDevice ||
        now.st_ino != lock.folderInode) {
        loseFolder(lock, "the folder was moved or replaced while the game ran");
        return lock.state;
    }
    if (lock.fileFd < 0) return State::Held;

    struct stat info {};
    std::string text;
    if (readLockFile(lock.folderFd, &info, &text)) {
        if (text == lock.mark) return State::Held;
        lock.foreignMark = text;
        loseFolder(lock, "another copy of the game has marked its lock file as its own");
        return lock.state;
    }
    // Removed, or something else put at its name: made again. An older build
    // that made it first and holds it keeps the folder.
    engine::log("save: the lock file %s%s was %s while the game ran; it is made again", folder.c_str(),
                kLockFileName, info.st_mode == 0 ? "removed" : "replaced");
    ::close(lock.fileFd);
    lock.fileFd = -1;
    if (claimLockFile(lock) == Claim::HeldByAnOlderCopy)
        loseFolder(lock, "another copy of the game has locked a new lock file");
    return lock.state;
}

bool DataFolderLock::takeOverIfFree()
{
    LockState& lock = current();
    if (lock.state != State::HeldByAnotherCopy) return false;
    if (!lock.foreignMark.empty()) {
        // Lost to a copy that locks by another view of the folder: its lock
        // cannot be seen from here, only its mark, which it clears when it ends.
        const int folderFd = ::open(lock.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folderFd < 0) return false;
        struct stat info {};
        std::string text;
        const bool stillMarked = readLockFile(folderFd, &info, &text) && text == lock.foreignMark;
        ::close(folderFd);
        if (stillMarked) return false;
    }
    if (takeFolder(lock, true, nullptr) != State::Held) return false;
    lock.state = State::Held;
    lock.foreignMark.clear();
    keptOut = false;
    engine::log(
        "save: the other copy of the game has left the data folder %s: this copy takes it and reads the "
        "save again",
        lock.folder.c_str());
    return true;
}

bool DataFolderLock::keptOutByAnotherCopy() { return keptOut.load(); }

void DataFolderLock::forgetForTests() { forgetFolder(current(), std::string()); }
