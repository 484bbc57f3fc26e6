#include "game/data/DataFolderLock.h"

#include "engine/platform/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct LockState {
    std::string folder;
    int fd = -1;
    DataFolderLock::State state = DataFolderLock::State::Unlocked;
};

LockState& current()
{
    static LockState lock;
    return lock;
}

// Closing (rather than unlocking) gives up only this process's hold: a child
// that shares the open lock file after a fork keeps its own.
void forgetFolder(LockState& lock, const std::string& folder)
{
    if (lock.fd >= 0) ::close(lock.fd);
    lock = LockState{folder, -1, DataFolderLock::State::Unlocked};
}

} // namespace

DataFolderLock::State DataFolderLock::lockFolder(const std::string& folder, bool* newlyTaken)
{
    if (newlyTaken) *newlyTaken = false;
    LockState& lock = current();
    if (lock.folder != folder) forgetFolder(lock, folder);
    if (lock.state != State::Unlocked) return lock.state;

    const std::string path = folder + kLockFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        engine::log("save: cannot lock the data folder %s: cannot open %s: %s", folder.c_str(), path.c_str(),
                    std::strerror(errno));
        return State::Unlocked;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        engine::log("save: cannot lock the data folder %s: %s is not a regular file", folder.c_str(),
                    path.c_str());
        ::close(fd);
        return State::Unlocked;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        if (error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS) {
            // A file system without locks: saving unguarded beats never saving.
            lock.state = State::Held;
            engine::log(
                "save: the file system of %s cannot lock %s (%s): saving without the guard against a second "
                "copy of the game",
                folder.c_str(), path.c_str(), std::strerror(error));
        } else if (error == EWOULDBLOCK) {
            lock.state = State::HeldByAnotherCopy;
            engine::log(
                "save: the data folder %s is in use by another running copy of the game (%s is locked): "
                "this copy keeps its progress in memory and does not save",
                folder.c_str(), path.c_str());
        } else {
            engine::log("save: cannot lock the data folder %s: flock of %s: %s", folder.c_str(), path.c_str(),
                        std::strerror(error));
        }
        return lock.state;
    }
    lock.fd = fd;
    lock.state = State::Held;
    if (newlyTaken) *newlyTaken = true;
    return lock.state;
}
